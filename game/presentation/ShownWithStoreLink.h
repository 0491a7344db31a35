#pragma once
#include "engine/core/Component.h"

// Keeps a "more games" element off screen when the build has no store link to open.
class ShownWithStoreLink : public engine::Component {
public:
    void awake() override;
};
