/*
 * Gives the mesh shapes, the Mesh fields and the MeshRenderer component their registry names
 * during static initialisation.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/ComponentRegistry.h"

namespace engine {

namespace {
[[maybe_unused]] const bool shapesNamed = [] {
    registerEnum<MeshShape>({{"Sphere", 0},
                             {"Box", 1},
                             {"Cylinder", 2},
                             {"Cup", 3},
                             {"Basket", 4},
                             {"Plane", 5},
                             {"Ring", 6},
                             {"Capsule", 7},
                             {"Quad", 8},
                             {"Cone", 9}});
    registerStruct<Mesh>()
        .field("shape", &Mesh::shape)
        .field("size", &Mesh::size)
        .field("thickness", &Mesh::thickness)
        .field("segments", &Mesh::segments);
    return true;
}();
}  // namespace

// Renderer's fields come in through base, but Mesh's four are listed again here because Mesh is a
// second, plain base. A field added to Mesh needs an entry in both lists.
LOBSHOT_REGISTER(MeshRenderer, "MeshRenderer")
    .base<Renderer>()
    .field("shape", &MeshRenderer::shape)
    .field("size", &MeshRenderer::size)
    .field("thickness", &MeshRenderer::thickness)
    .field("segments", &MeshRenderer::segments);

}  // namespace engine
