#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything that draws in the world. Holds the material slots: shared materials unless
// material() was asked for, which gives this renderer its own copy from then on.
class Renderer : public Component {
public:
    // Slot 0, shared with every renderer that uses the same material; may be null.
    const MaterialPtr& sharedMaterial() const;
    void setSharedMaterial(MaterialPtr m);
    // This renderer's own copy of slot 0 (made on first call, white when there was none).
    Material& material();
    void setMaterial(MaterialPtr m) { setSharedMaterial(std::move(m)); }

    int materialCount() const { return static_cast<int>(materialSlots.slots.size()); }
    const MaterialPtr& sharedMaterialAt(int slot) const;
    void setSharedMaterialAt(int slot, MaterialPtr m);
    Material& materialAt(int slot);

    // The colour it draws with: the slot-0 material's, white without one.
    Color drawColor() const;
    bool visible() const;  // enabled, active in the hierarchy, not hidden by its material

    // Content fields ("material": one, "materials": every slot).
    MaterialSlots materialSlots;
    bool castShadows = false;  // a soft blob on the ground below it
    bool receiveShadows = true;
    int sortingOrder = 0;  // among transparent and sprite draws: higher is drawn later

private:
    std::vector<bool> owned_;  // slots holding this renderer's own copy
};

}  // namespace engine
