#pragma once
#include "engine/core/Component.h"

// The play screen's way into the character shop.
class ShopButton : public engine::Component {
public:
    void OpenShop();
};
