#pragma once
#include <map>
#include <tuple>

#include "app/window/GlHandle.h"
#include "engine/render/Mesh.h"

namespace window {

// GPU buffers of procedural meshes, built once per distinct shape and measures.
class MeshCache {
public:
    struct GpuMesh {
        GlVertexArray vao;
        GlBuffer vertices, indices;
        GLsizei indexCount = 0;
    };
    const GpuMesh& get(const engine::Mesh& mesh);
    std::size_t size() const { return meshes_.size(); }

private:
    using Key = std::tuple<int, float, float, float, float, int>;
    std::map<Key, GpuMesh> meshes_;
};

}  // namespace window
