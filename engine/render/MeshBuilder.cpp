/*
 * Turns a Mesh description into vertices with normals and triangle indices. build() brings the
 * measures into range and picks the pieces for the shape. Round pieces are outlines of (radius,
 * height) points that lathe() turns about the y axis, with disc() closing flat ends; boxes, planes
 * and quads are laid out directly. The pieces append to one shared geometry, so each works from
 * the vertex indices it was given and not from zero.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265359f;
}

Vec3 MeshGeometry::boundsMin() const {
    // Starts beyond any expected vertex. A geometry without vertices keeps these values, giving a
    // minimum above the maximum.
    Vec3 m(1e30f);
    for (auto& v : vertices) m = glm::min(m, v.position);
    return m;
}

Vec3 MeshGeometry::boundsMax() const {
    Vec3 m(-1e30f);
    for (auto& v : vertices) m = glm::max(m, v.position);
    return m;
}

std::uint32_t MeshBuilder::vertex(Vec3 p, Vec3 n) {
    const float len = glm::length(n);
    // Callers may pass normals of any length. A zero one cannot be scaled to length 1 and becomes
    // straight up instead of dividing by zero.
    g_.vertices.push_back({p, len > 0 ? n / len : Vec3(0, 1, 0)});
    return static_cast<std::uint32_t>(g_.vertices.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { g_.indices.insert(g_.indices.end(), {a, b, c}); }

// The corners must follow one another around the edge, since the split runs from a to c; swapping
// two of them would fold the quad.
void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

// Every face winds counter-clockwise seen from where its normal points: the renderer then skips
// the far side of closed shapes (it lights both faces of open ones, turning normals to the eye).
void MeshBuilder::lathe(const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments, Vec2 squash) {
    const auto base = static_cast<std::uint32_t>(g_.vertices.size());
    const auto rows = static_cast<std::uint32_t>(profile.size());
    // One column more than there are segments: the last repeats the first position and closes the
    // seam. A two-point profile with 24 segments gives 25 columns, 50 vertices and 48 triangles.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a), si = std::sin(a);
        for (std::uint32_t r = 0; r < rows; ++r) {
            const Vec2 p = profile[r], n = normals[r];
            // Positions are multiplied by squash but normals divided by it, which keeps them at
            // right angles to the surface when the x and z diameters differ.
            vertex(Vec3(p.x * c * squash.x, p.y, p.x * si * squash.y), Vec3(n.x * c / squash.x, n.y, n.x * si / squash.y));
        }
    }
    // The winding follows the profile's direction: going along it, with radius to the right and
    // height up, the normal must lie on the right-hand side. Outer walls therefore run upwards and
    // inner walls downwards; reversing a profile turns its faces around.
    for (int s = 0; s < segments; ++s)
        for (std::uint32_t r = 0; r + 1 < rows; ++r) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(s) * rows + r, b = a + rows;
            quad(a, a + 1, b + 1, b);
        }
}

void MeshBuilder::disc(float y, float radius, bool up, int segments, Vec2 squash) {
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    // The disc has its own vertices even where its rim meets a wall. Sharing them would force one
    // normal on both and blur the sharp edge.
    const std::uint32_t centre = vertex(Vec3(0, y, 0), n);
    const auto first = static_cast<std::uint32_t>(g_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        vertex(Vec3(std::cos(a) * radius * squash.x, y, std::sin(a) * radius * squash.y), n);
    }
    for (int s = 0; s < segments; ++s) up ? triangle(centre, first + s + 1, first + s) : triangle(centre, first + s, first + s + 1);
}

void MeshBuilder::box(Vec3 size) {
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 n = axes[axis] * sign;
            // Taking the next two axes in cyclic order makes u cross v point along the positive
            // axis. The negative face needs the opposite order of corners. Four separate vertices
            // a face, 24 in all, keep the shading flat.
            const Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            auto corner = [&](float a, float b) { return (n + u * a + v * b) * h; };
            const std::uint32_t i0 = vertex(corner(-1, -1), n), i1 = vertex(corner(1, -1), n);
            const std::uint32_t i2 = vertex(corner(1, 1), n), i3 = vertex(corner(-1, 1), n);
            sign > 0 ? quad(i0, i1, i2, i3) : quad(i0, i3, i2, i1);
        }
}

void MeshBuilder::plane(Vec3 size) {
    const float x = size.x * 0.5f, z = size.z * 0.5f;
    const Vec3 n(0, 1, 0);
    quad(vertex({-x, 0, -z}, n), vertex({-x, 0, z}, n), vertex({x, 0, z}, n), vertex({x, 0, -z}, n));
}

void MeshBuilder::quadUpright(Vec3 size) {
    const float x = size.x * 0.5f, y = size.y * 0.5f;
    const Vec3 n(0, 0, -1);
    quad(vertex({-x, -y, 0}, n), vertex({-x, y, 0}, n), vertex({x, y, 0}, n), vertex({x, -y, 0}, n));
}

// Here radius reaches to the middle of the tube and tube is its full diameter, hence the half
// below.
void MeshBuilder::torus(float radius, float tube, float y, int segments, Vec2 squash) {
    const int around = std::max(6, segments / 2);
    std::vector<Vec2> profile, normals;
    for (int k = 0; k <= around; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(around);
        const Vec2 n(std::cos(a), std::sin(a));
        profile.push_back(Vec2(radius, y) + n * tube * 0.5f);
        normals.push_back(n);
    }
    lathe(profile, normals, segments, squash);
}

void MeshBuilder::ellipsoid(Vec3 size, int segments, Vec2 squash) {
    const int rings = std::max(4, segments / 2);
    const float r = size.x * 0.5f, h = size.y * 0.5f;
    std::vector<Vec2> profile, normals;
    for (int k = 0; k <= rings; ++k) {
        const float a = kPi * static_cast<float>(k) / static_cast<float>(rings) - kPi / 2;
        profile.push_back({std::cos(a) * r, std::sin(a) * h});
        // An ellipse's normal is not its direction from the centre: the two radii trade places.
        // With r = 1 and h = 2, a point at 45 degrees has a normal along (2, 1), leaning towards
        // the flatter side.
        normals.push_back({std::cos(a) * h, std::sin(a) * r});
    }
    lathe(profile, normals, segments, squash);
}

void MeshBuilder::capsule(Vec3 size, int segments, Vec2 squash) {
    const float r = size.x * 0.5f;
    // Half the straight part between the caps. Size 1 by 2 gives r = 0.5 and half = 0.5. When the
    // height is less than the diameter it is 0, and the result is a ball as tall as it is wide,
    // taller than asked.
    const float half = std::max(size.y * 0.5f - r, 0.0f);
    const int rings = std::max(2, segments / 4);
    std::vector<Vec2> profile, normals;
    // The lower cap ends and the upper one begins at full radius, so the strip lathe() puts
    // between those two rows is the straight side.
    for (int cap = 0; cap < 2; ++cap)
        for (int k = 0; k <= rings; ++k) {
            const float a = (cap == 0 ? -kPi / 2 : 0) + (kPi / 2) * static_cast<float>(k) / static_cast<float>(rings);
            const Vec2 n(std::cos(a), std::sin(a));
            profile.push_back({n.x * r, n.y * r + (cap == 0 ? -half : half)});
            normals.push_back(n);
        }
    lathe(profile, normals, segments, squash);
}

// Has to agree with what build() makes: cylinders and cones count as closed because they get discs
// there. A new shape is taken as open until it is listed.
bool MeshBuilder::closed(MeshShape shape) {
    switch (shape) {
        case MeshShape::Sphere:
        case MeshShape::Box:
        case MeshShape::Cylinder:
        case MeshShape::Ring:
        case MeshShape::Capsule:
        case MeshShape::Cone:
            return true;
        default:
            return false;  // cups and baskets are open at the top, planes and quads seen from both sides
    }
}

MeshGeometry MeshBuilder::build(const Mesh& mesh) {
    MeshBuilder b;
    const int seg = std::clamp(mesh.segments, 3, 128);
    // Negative sizes count as positive, and zero becomes a sliver so that the division by s.x
    // below stays finite.
    const Vec3 s = glm::max(glm::abs(mesh.size), Vec3(1e-4f));
    const float r = s.x * 0.5f, h = s.y * 0.5f;
    // Radii are measured along x and z follows by this factor: size (2, 1, 1) gives 0.5, an oval
    // half as deep as it is wide.
    const Vec2 squash(1, s.z / s.x);  // x and z diameters may differ
    const float t = std::clamp(mesh.thickness, 1e-3f, r * 0.9f);
    switch (mesh.shape) {
        case MeshShape::Sphere:
            b.ellipsoid(s, seg, squash);
            break;
        case MeshShape::Box:
            b.box(s);
            break;
        case MeshShape::Cylinder:
            b.lathe({{r, -h}, {r, h}}, {{1, 0}, {1, 0}}, seg, squash);
            b.disc(h, r, true, seg, squash);
            b.disc(-h, r, false, seg, squash);
            break;
        case MeshShape::Cup:
        case MeshShape::Basket: {
            const bool basket = mesh.shape == MeshShape::Basket;
            const float rb = basket ? r * 0.8f : r;  // a basket widens towards its mouth
            // The inner floor lies one wall thickness above the bottom, but no higher than the
            // middle however thick the wall is.
            const float floor = -h + std::min(t, h);
            // At right angles to the wall, which runs from (rb, -h) to (r, h). A cup's points
            // straight out; a basket's tips slightly downwards, as (1, -0.1) before scaling for
            // size 1 by 1.
            const Vec2 out = glm::normalize(Vec2(2 * h, rb - r));
            b.lathe({{rb, -h}, {r, h}}, {out, out}, seg, squash);               // outside
            b.lathe({{r - t, h}, {rb - t, floor}}, {-out, -out}, seg, squash);  // inside
            b.lathe({{r, h}, {r - t, h}}, {{0, 1}, {0, 1}}, seg, squash);       // lip
            b.disc(floor, rb - t, true, seg, squash);
            b.disc(-h, rb, false, seg, squash);
            // The rim is centred on the wall and twice as thick, so it sticks out by half a
            // thickness on both sides. With r = 0.5 and t = 0.1 it spans 0.35 to 0.55, wider than
            // the mesh's size.
            if (basket) b.torus(r - t * 0.5f, t * 2, h, seg, squash);
            break;
        }
        case MeshShape::Plane:
            b.plane(s);
            break;
        case MeshShape::Ring:
            // Pulled in by half the tube so that the outer edge lands on r: for size 1 and
            // thickness 0.1 the tube's middle is at 0.45.
            b.torus(r - t * 0.5f, t, 0, seg, squash);
            break;
        case MeshShape::Capsule:
            b.capsule(s, seg, squash);
            break;
        case MeshShape::Quad:
            b.quadUpright(s);
            break;
        case MeshShape::Cone:
            // Both ends carry the slope's normal. The tip is repeated in each column with its own
            // direction, so the shading stays round up to the point.
            b.lathe({{r, -h}, {0, h}}, {glm::normalize(Vec2(2 * h, r)), glm::normalize(Vec2(2 * h, r))}, seg, squash);
            b.disc(-h, r, false, seg, squash);
            break;
    }
    return std::move(b.g_);
}

}  // namespace engine
