#pragma once
#include "engine/render/Material.h"

// The court and floor looks of one environment.
struct NewEnvironmentMaterials {
    engine::MaterialPtr floor;
    engine::MaterialPtr court;
};
