/*
 * Holds two separate sets of inputs: materials to recolour in place, and objects whose material is
 * replaced.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/core/NewEnvironmentMaterials.h"

// The court's look: a random colour scheme on the first court, replacement materials elsewhere.
class FloorPlaneCourtManager : public engine::Component {
public:
    struct ColorScheme {
        engine::Color floor;
        engine::Color background;
        engine::Color court;
    };

    engine::MaterialPtr floor;
    engine::MaterialPtr stadium;
    engine::MaterialPtr court;
    engine::Ref<engine::GameObject> CourtMat;
    engine::Ref<engine::GameObject> FloorMat;
    std::vector<ColorScheme> colorSchemes;
    // Indexed directly by the stored environment number, so the list needs an entry 0 even though
    // start does not read it.
    std::vector<NewEnvironmentMaterials> Court_materials;

    void start() override;
};
