/*
 * Applies the look of the stored environment once, when the component starts. Environment 0
 * recolours the existing materials from a randomly picked scheme; a higher number swaps the
 * materials on the court and floor objects instead. Missing references and empty lists leave the
 * current look alone.
 */
#include "game/core/FloorPlaneCourtManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"

namespace {
[[maybe_unused]] const auto schemeFields = engine::registerStruct<FloorPlaneCourtManager::ColorScheme>()
                                               .field("floor", &FloorPlaneCourtManager::ColorScheme::floor)
                                               .field("background", &FloorPlaneCourtManager::ColorScheme::background)
                                               .field("court", &FloorPlaneCourtManager::ColorScheme::court);

void setMaterial(const engine::Ref<engine::GameObject>& object, const engine::MaterialPtr& material) {
    if (!object || !material) return;
    if (auto* r = object->getComponent<engine::Renderer>()) r->setSharedMaterial(material);
}
}  // namespace

LOBSHOT_REGISTER(FloorPlaneCourtManager, "FloorPlaneCourtManager")
    .field("floor", &FloorPlaneCourtManager::floor)
    .field("stadium", &FloorPlaneCourtManager::stadium)
    .field("court", &FloorPlaneCourtManager::court)
    .field("CourtMat", &FloorPlaneCourtManager::CourtMat)
    .field("FloorMat", &FloorPlaneCourtManager::FloorMat)
    .field("colorSchemes", &FloorPlaneCourtManager::colorSchemes)
    .field("Court_materials", &FloorPlaneCourtManager::Court_materials);

void FloorPlaneCourtManager::start() {
    const int e = engine().store().getInt(SavedKeys::CurrentEnvironmentCounter, 0);
    if (e == 0) {
        if (colorSchemes.empty()) return;
        // The list size is passed as the upper bound, so the index relies on Range leaving that
        // bound out.
        const auto& scheme = colorSchemes[engine::Random::Range(0, static_cast<int>(colorSchemes.size()))];
        // This changes the material itself, so whatever shares it takes the new colour too.
        if (floor) floor->color = scheme.floor;
        if (stadium) stadium->color = scheme.background;
        if (court) court->color = scheme.court;
        return;
    }
    // Environment 0 has returned above, so entry 0 is not used: with 4 entries, 1 to 3 are valid
    // and 4 changes nothing.
    if (e < 0 || e >= static_cast<int>(Court_materials.size())) return;
    setMaterial(CourtMat, Court_materials[e].court);
    setMaterial(FloorMat, Court_materials[e].floor);
}
