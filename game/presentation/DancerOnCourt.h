#pragma once
#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

// A dancer's court character, built and dressed only when the dancer first comes on: most levels
// never dance, and eight characters would slow every level change.
class DancerOnCourt : public engine::Component {
public:
    engine::Prefab character;
    engine::MaterialPtr skinMaterial, shirtMaterial;
    int hat = -1;
    int hairStyle = 0;

    void awake() override;
};
