#pragma once
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a procedural mesh with its materials.
class MeshRenderer : public Renderer, public Mesh {
public:
    const Mesh& mesh() const { return *this; }
    void setMesh(const Mesh& m) { static_cast<Mesh&>(*this) = m; }
};

}  // namespace engine
