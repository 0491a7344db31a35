/*
 * Registers the floor and court materials as readable fields, so content files can fill an
 * environment's looks by those names.
 */
#include "game/core/NewEnvironmentMaterials.h"

#include "engine/content/FieldCodec.h"

[[maybe_unused]] static const auto environmentMaterialFields = engine::registerStruct<NewEnvironmentMaterials>()
                                                                   .field("floor", &NewEnvironmentMaterials::floor)
                                                                   .field("court", &NewEnvironmentMaterials::court);
