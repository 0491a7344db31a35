/*
 * Manages a renderer's material slots, which start out shared and become private copies on demand.
 * materialAt() makes the copy and marks the slot in owned_; setSharedMaterialAt() puts a shared
 * material back and clears the mark. Drawing code reads through sharedMaterial(), which returns
 * the private copy once there is one.
 */
#include "engine/render/Renderer.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

LOBSHOT_REGISTER(Renderer, "Renderer")
    .field("material", &Renderer::materialSlots)
    .field("materials", &Renderer::materialSlots)
    .field("castShadows", &Renderer::castShadows)
    .field("receiveShadows", &Renderer::receiveShadows)
    .field("sortingOrder", &Renderer::sortingOrder);

namespace {
// Returned by reference for missing slots, so it has to outlive the call.
const MaterialPtr kNone;
}

const MaterialPtr& Renderer::sharedMaterial() const { return sharedMaterialAt(0); }
void Renderer::setSharedMaterial(MaterialPtr m) { setSharedMaterialAt(0, std::move(m)); }
Material& Renderer::material() { return materialAt(0); }

const MaterialPtr& Renderer::sharedMaterialAt(int slot) const {
    return slot >= 0 && slot < materialCount() ? materialSlots.slots[slot] : kNone;
}

void Renderer::setSharedMaterialAt(int slot, MaterialPtr m) {
    if (slot < 0) return;
    if (slot >= materialCount()) materialSlots.slots.resize(slot + 1);
    // materialSlots is public and can grow on its own, so owned_ catches up before it is indexed.
    if (owned_.size() < materialSlots.slots.size()) owned_.resize(materialSlots.slots.size(), false);
    materialSlots.slots[slot] = std::move(m);
    // The next materialAt() must copy again, or it would change the material for everyone sharing
    // it.
    owned_[slot] = false;
}

Material& Renderer::materialAt(int slot) {
    if (slot < 0) slot = 0;
    if (slot >= materialCount()) materialSlots.slots.resize(slot + 1);
    if (owned_.size() < materialSlots.slots.size()) owned_.resize(materialSlots.slots.size(), false);
    auto& m = materialSlots.slots[slot];
    if (!owned_[slot]) {
        // A copy keeps the look it had; later changes stay on this renderer.
        m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>();
        // Added once, so a copy of a copy does not collect suffixes.
        if (!m->name.empty() && m->name.find(" (Instance)") == std::string::npos) m->name += " (Instance)";
        owned_[slot] = true;
    }
    return *m;
}

Color Renderer::drawColor() const {
    const auto& m = sharedMaterial();
    return m ? m->color : Color::white();
}

bool Renderer::visible() const {
    if (!isActiveAndEnabled()) return false;
    const auto& m = sharedMaterial();
    return !m || !m->hidden();
}

}  // namespace engine
