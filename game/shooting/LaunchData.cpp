#include "game/shooting/LaunchData.h"

#include <cmath>

LaunchData LaunchData::between(const engine::Vec3& from, const engine::Vec3& to, float gravity, float h) {
    const float time = std::sqrt(-2 * h / gravity) + std::sqrt(2 * (to.y - from.y - h) / gravity);
    const engine::Vec3 flat((to.x - from.x) / time, 0, (to.z - from.z) / time);
    return {flat + engine::Vec3(0, 1, 0) * std::sqrt(-2 * gravity * h), time};
}
