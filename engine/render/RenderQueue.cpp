/*
 * Turns the engine's objects into sorted draw lists for one camera, without drawing. build()
 * empties the lists, walks the live, enabled components, and sends each drawable through add(),
 * which records its placement and depth and picks the opaque or transparent list. Sorting comes
 * last, once all depths are known. Items hold plain pointers to components and materials, so the
 * lists must not be used after those are gone.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

namespace {
constexpr float kShadowGround = 0.0f;
}

int RenderQueue::count(Kind kind) const {
    auto of = [kind](const Item& i) { return i.kind == kind; };
    return static_cast<int>(std::count_if(opaque.begin(), opaque.end(), of) + std::count_if(transparent.begin(), transparent.end(), of));
}

void RenderQueue::add(const Component& c, Kind kind, const Material* m, Color color, bool blended, int order) {
    const Mat4& model = c.transform().localToWorld();
    // The fourth column of the matrix is the world position. Depth is measured along the view
    // axis, not as straight distance: from the origin looking along +z, an object at (3, 0, 10)
    // has depth 10. This takes forward to be of unit length.
    const Vec3 at(model[3]);
    Item item{kind, &c, model, m, color, glm::dot(at - view_.position, view_.forward), order};
    (blended ? transparent : opaque).push_back(item);
}

void RenderQueue::build(Engine& engine, const View& view) {
    view_ = view;
    opaque.clear();
    transparent.clear();
    shadows.clear();
    for (const auto& object : engine.objects()) {
        if (!object->activeInHierarchy() || object->destroyPending()) continue;
        for (const auto& comp : object->components()) {
            const Component* c = comp.get();
            if (c->state().destroyed || !c->enabled()) continue;
            if (const auto* r = dynamic_cast<const Renderer*>(c)) {
                if (!r->visible()) continue;
                const Material* m = r->sharedMaterial().get();
                if (const auto* mesh = dynamic_cast<const MeshRenderer*>(r)) {
                    const Color color = r->drawColor();
                    // An opaque material still counts as blended once its colour fades below full
                    // alpha; the small margin absorbs rounding.
                    const bool blended = (m && m->transparent) || color.a < 0.999f;
                    add(*mesh, Kind::Mesh, m, color, blended, r->sortingOrder);
                    if (r->castShadows) {
                        const Vec3 at = mesh->transform().position();
                        const Vec3 s = mesh->transform().lossyScale() * mesh->size;
                        // Half the larger horizontal extent: scale 2 with size (1, 1, 3) gives
                        // extents 2 and 6, so radius 3. Rotation and height above the ground are
                        // not considered.
                        shadows.push_back({Vec3(at.x, kShadowGround, at.z), 0.5f * std::max(std::abs(s.x), std::abs(s.z))});
                    }
                } else if (dynamic_cast<const SpriteRenderer*>(r)) {
                    add(*r, Kind::Sprite, m, Color::white(), true, r->sortingOrder);
                } else if (const auto* line = dynamic_cast<const LineRenderer*>(r)) {
                    // A line needs two points to have any length.
                    if (line->positionCount() >= 2) add(*r, Kind::Line, m, Color::white(), true, r->sortingOrder);
                } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(r)) {
                    if (!trail->points().empty()) add(*r, Kind::Trail, m, Color::white(), true, r->sortingOrder);
                } else if (dynamic_cast<const ParticleSystemRenderer*>(r)) {
                    const auto* ps = object->getComponent<ParticleSystem>();
                    if (ps && ps->particleCount() > 0) add(*r, Kind::Particles, m, Color::white(), true, r->sortingOrder);
                }
            } else if (const auto* text = dynamic_cast<const WorldText*>(c)) {
                if (!text->text.empty() && text->color.a > 0) add(*text, Kind::Text, nullptr, text->color, true, text->sortingOrder);
            }
        }
    }
    // Near first lets the depth test skip hidden pixels; blended ones need far first.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // Sorting order outranks depth: items of order 0 at depths 5 and 9 and one of order 1 at 20
    // are drawn 9, 5, 20. Ties keep the order in which build() met them, so equal items do not
    // swap between frames with the same object order.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.depth > b.depth;
    });
}

}  // namespace engine
