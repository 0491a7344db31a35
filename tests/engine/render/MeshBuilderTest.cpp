/*
 * Builds meshes from a shape and its measures and checks them by geometry instead of stored vertex
 * data. One parameterised test holds each listed shape to the same rules: whole triangles, indices
 * in range, unit normals, expected bounds and outward winding. A second test looks for single
 * vertices to tell an open cup from a lidded cylinder.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshBuilder.h"

using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshShape;
using engine::Vec3;

namespace {
struct Case {
    MeshShape shape;
    Vec3 size;
    Vec3 min, max;  // expected bounds
};
class ShapeBounds : public ::testing::TestWithParam<Case> {};

std::string shapeName(MeshShape shape) {
    static constexpr const char* names[] = {"Sphere", "Box", "Cylinder", "Cup", "Basket", "Plane", "Ring", "Capsule", "Quad", "Cone"};
    // The enum's numeric value is the index, so the names must keep the enum's order and a new
    // shape needs an entry here before it is used.
    return names[static_cast<int>(shape)];
}

bool hasVertexAt(const engine::MeshGeometry& g, Vec3 p) {
    for (auto& v : g.vertices)
        if (glm::length(v.position - p) < 1e-4f) return true;
    return false;
}
}  // namespace

TEST_P(ShapeBounds, FillTheirMeasuresWithUnitNormalsAndValidTriangles) {
    const Case c = GetParam();
    Mesh m;
    m.shape = c.shape;
    m.size = c.size;
    // This shows in some expected bounds: the ring's half height is 0.05 / 2 = 0.025, and the
    // basket reaches 0.5 + 0.025 = 0.525 sideways.
    m.thickness = 0.05f;
    const auto g = MeshBuilder::build(m);
    // An empty mesh would pass the loops below without checking anything.
    ASSERT_FALSE(g.indices.empty());
    ASSERT_EQ(g.indices.size() % 3, 0u);
    // The winding loop subscripts the vertices with these indices, so a bad one has to end the
    // test here.
    for (auto i : g.indices) ASSERT_LT(i, g.vertices.size());
    for (auto& v : g.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(g.boundsMin()[k], c.min[k], 0.03f) << "axis " << k;
        EXPECT_NEAR(g.boundsMax()[k], c.max[k], 0.03f) << "axis " << k;
    }
    // Counter-clockwise seen from the normals' side: the renderer culls closed shapes' far faces.
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        const auto &a = g.vertices[g.indices[t]], &b = g.vertices[g.indices[t + 1]], &d = g.vertices[g.indices[t + 2]];
        // The cross product points to the side from which a, b, d run counter-clockwise, so a
        // positive dot product with the summed normals means both agree on the outside.
        const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
        if (glm::length(face) < 1e-7f) continue;  // the poles' slivers
        ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0) << "triangle " << t / 3;
    }
}

// Centred shapes span half their size each way, so a sphere of size (1, 2, 1) reaches 0.5, 1 and
// 0.5. The plane and quad are flat on one axis whatever size says there. Test names come from the
// shape alone and must be unique, so a second case for a shape needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(MeshBuilder, ShapeBounds,
                         ::testing::Values(Case{MeshShape::Sphere, {1, 2, 1}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           Case{MeshShape::Box, {2, 1, 4}, {-1, -0.5f, -2}, {1, 0.5f, 2}},
                                           Case{MeshShape::Cylinder, {1, 2, 1}, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           Case{MeshShape::Cup, {0.6f, 0.8f, 0.6f}, {-0.3f, -0.4f, -0.3f}, {0.3f, 0.4f, 0.3f}},
                                           Case{MeshShape::Basket, {1, 1, 1}, {-0.525f, -0.5f, -0.525f}, {0.525f, 0.55f, 0.525f}},
                                           Case{MeshShape::Plane, {10, 1, 20}, {-5, 0, -10}, {5, 0, 10}},
                                           Case{MeshShape::Ring, {1, 1, 1}, {-0.5f, -0.025f, -0.5f}, {0.5f, 0.025f, 0.5f}},
                                           Case{MeshShape::Capsule, {1, 3, 1}, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
                                           Case{MeshShape::Quad, {2, 1, 1}, {-1, -0.5f, 0}, {1, 0.5f, 0}},
                                           Case{MeshShape::Cone, {1, 1, 1}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}),
                         [](const auto& info) { return shapeName(info.param.shape); });

TEST(MeshBuilderTest, CupsAreOpenAtTheTopAndHaveAFloor) {
    Mesh m;
    m.size = Vec3(1, 1, 1);
    m.thickness = 0.1f;
    m.shape = MeshShape::Cylinder;
    // Finding the lid's centre here gives meaning to its absence from the cup.
    EXPECT_TRUE(hasVertexAt(MeshBuilder::build(m), Vec3(0, 0.5f, 0)));  // a lid
    m.shape = MeshShape::Cup;
    const auto cup = MeshBuilder::build(m);
    EXPECT_FALSE(hasVertexAt(cup, Vec3(0, 0.5f, 0)));
    // The cup's underside is at -0.5, and 0.1 of thickness puts the floor at -0.4.
    EXPECT_TRUE(hasVertexAt(cup, Vec3(0, -0.4f, 0)));    // the floor, a wall's thickness up
    EXPECT_TRUE(hasVertexAt(cup, Vec3(0.4f, 0.5f, 0)));  // the inner lip
}
