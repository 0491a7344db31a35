#pragma once
#include "engine/core/Component.h"

// Scenery that belongs to one environment: things tagged "SkiItem" show only on the ice, and
// on the ice every other item with this component steps aside.
class ItemManager : public engine::Component {
public:
    bool isIceItem = false;

    static constexpr int kIceEnvironment = 2;

    void start() override;
};
