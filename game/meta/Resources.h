#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Content loaded by name rather than placed in a scene: outfits and the character models the
// shop and the courts create. A name is a path below content/resources without ".json".
struct Resources {
    static constexpr const char* kPlayerModel = "Character prefabs/Player base prefab";
    static constexpr const char* kOpponentModel = "Character prefabs/Opponent base prefab";

    static std::string path(const std::string& name) { return "resources/" + name + ".json"; }
    static bool exists(const std::string& name);
    // A copy of the named model; nullptr, with the file's error logged, when it does not build.
    static engine::GameObject* instantiate(const std::string& name, const engine::Vec3& position, const engine::Quat& rotation,
                                           engine::Transform* parent = nullptr);
};
