#pragma once
#include "engine/core/Math.h"

namespace engine {

// The procedural shapes the renderer can build. Every shape is centred on its object's origin.
enum class MeshShape { Sphere, Box, Cylinder, Cup, Basket, Plane, Ring, Capsule, Quad, Cone };

// A procedural mesh: a shape and its measures (local units, before the transform's scale).
//   Sphere  size = diameters along x, y, z
//   Box     size = edge lengths
//   Cylinder, Cup, Basket, Capsule, Cone: size.x / size.z = diameters, size.y = height
//   Cup     open at the top, with a floor; thickness = wall thickness
//   Basket  a cup widening to the top, with a thick rim
//   Plane   size.x by size.z on the ground, facing +y
//   Ring    a torus lying flat: size.x / size.z = outer diameters, thickness = tube diameter
//   Quad    size.x by size.y upright, facing -z (towards a camera behind it)
struct Mesh {
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    float thickness = 0.1f;
    int segments = 24;  // around the axis; rounder shapes cost more triangles

    bool operator==(const Mesh&) const = default;
};

}  // namespace engine
