#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Builds the tower when the climb starts: a base racket, then one racket per step up, each
// turned from the last by a random step, the finish line on top.
class LevelGenerator : public engine::Component {
public:
    engine::Prefab platform;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> pole;
    engine::Ref<engine::Transform> finishLine;
    float yOffset = 1.2f;
    float startHeight = 0;
    int startRotation = 0;
    int rotationMin = 30;
    int rotationMax = 90;
    int diamondChance = 2;
    int size = 0;

    void start() override;
    // Stacks `size` rackets above the base; the climb manager's height unless given.
    void Build();
};
