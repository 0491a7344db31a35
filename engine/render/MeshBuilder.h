#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Triangles of a procedural mesh: positions and normals in the object's local space.
struct MeshGeometry {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

// Builds the geometry of every MeshShape (see Mesh.h for what the measures mean).
class MeshBuilder {
public:
    static MeshGeometry build(const Mesh& mesh);
    // Whether the shape's surface has no opening: its inside faces are never seen.
    static bool closed(MeshShape shape);

private:
    MeshBuilder() = default;
    std::uint32_t vertex(Vec3 p, Vec3 n);
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A surface of revolution about y through profile points (distance from the axis, height)
    // with their normals in that plane; squash stretches x and z (elliptic shapes).
    void lathe(const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments, Vec2 squash);
    void disc(float y, float radius, bool up, int segments, Vec2 squash);
    void box(Vec3 size);
    void plane(Vec3 size);
    void quadUpright(Vec3 size);
    void torus(float radius, float tube, float y, int segments, Vec2 squash);
    void ellipsoid(Vec3 size, int segments, Vec2 squash);
    void capsule(Vec3 size, int segments, Vec2 squash);

    MeshGeometry g_;
};

}  // namespace engine
