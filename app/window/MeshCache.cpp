/*
 * Builds the vertex array and buffers of a mesh the first time its shape and measures are asked
 * for, and returns the stored ones after that. It needs a current OpenGL context, and no entry is
 * removed while the cache lives.
 */
#include "app/window/MeshCache.h"

#include <cstddef>

#include "engine/render/MeshBuilder.h"

namespace window {

const MeshCache::GpuMesh& MeshCache::get(const engine::Mesh& mesh) {
    // Measures compare exactly, so widths of 1.0 and 1.001 make two entries.
    const Key key{static_cast<int>(mesh.shape), mesh.size.x, mesh.size.y, mesh.size.z, mesh.thickness, mesh.segments};
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    const auto geometry = engine::MeshBuilder::build(mesh);
    GpuMesh g;
    g.vao = GlVertexArray(genVertexArray());
    g.vertices = GlBuffer(genBuffer());
    g.indices = GlBuffer(genBuffer());
    g.indexCount = static_cast<GLsizei>(geometry.indices.size());
    glBindVertexArray(g.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices.get());
    using V = engine::MeshGeometry::Vertex;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(V)), geometry.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first and unbound before another
    // index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)), geometry.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, normal)));
    glBindVertexArray(0);
    // Map nodes do not move, so references handed out earlier survive later insertions.
    return meshes_.emplace(key, std::move(g)).first->second;
}

}  // namespace window
