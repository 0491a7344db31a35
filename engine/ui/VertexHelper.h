#pragma once
#include <array>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

// The vertex builder a graphic fills when it draws its own mesh: quads of four corners, in order
// around the quad. Clearing keeps the memory, so a mesh rebuilt every frame allocates nothing.
class VertexHelper {
public:
    void clear() { vertices_.clear(); }
    void reserveQuads(int quads) { vertices_.reserve(static_cast<std::size_t>(quads) * 4); }
    void addUIVertexQuad(const std::array<UIVertex, 4>& quad) { vertices_.insert(vertices_.end(), quad.begin(), quad.end()); }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int quadCount() const { return currentVertCount() / 4; }
    const std::vector<UIVertex>& vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
};

}  // namespace engine
