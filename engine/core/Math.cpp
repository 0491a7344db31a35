/*
 * Converts between Euler degrees and quaternions and provides clamped interpolation and bounded
 * steps. Both conversions share one rotation order, so they must change together.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat quatFromEuler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // The rightmost factor acts first, hence Z, X, Y.
    return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& q) {
    // Inverse of Y * X * Z: read the angles back from the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of pitch, Y and Z turn about the same axis, so Y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // Negative angles move up a turn: -90 becomes 270.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 delta = target - current;
    const float length = glm::length(delta);
    if (length <= maxDelta || length == 0) return target;
    return current + delta * (maxDelta / length);
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// For 10, 20 and 15 this gives 0.5; equal ends give 0 instead of dividing by zero.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
