#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Engine;
class Material;
class MeshRenderer;

// The world as the renderer will draw it this frame, without any drawing: what is visible,
// with which placement, and in which order. Built from the engine's objects for one camera.
class RenderQueue {
public:
    struct View {
        Vec3 position{0};
        Vec3 forward{0, 0, 1};
    };
    enum class Kind { Mesh, Sprite, Text, Line, Trail, Particles };
    struct Item {
        Kind kind;
        const Component* component;
        Mat4 model;
        const Material* material;  // may be null
        Color color;               // the material's colour (meshes), white otherwise
        float depth;               // along the view direction
        int sortingOrder;
    };
    struct Shadow {
        Vec3 centre;  // on the ground under the object
        float radius;
    };

    void build(Engine& engine, const View& view);

    std::vector<Item> opaque;       // meshes, near to far
    std::vector<Item> transparent;  // by sorting order, then far to near
    std::vector<Shadow> shadows;

    int count(Kind kind) const;

private:
    void add(const Component& c, Kind kind, const Material* m, Color color, bool blended, int order);
    View view_;
};

}  // namespace engine
