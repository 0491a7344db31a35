#pragma once
#include <optional>
#include <string>

namespace engine {
class Engine;
}

// Templates and data the game looks up by name at run time live in content/resources/:
// "Character prefabs/Player base prefab" is resources/Character prefabs/Player base prefab.json.
struct Resources {
    // The template path of a resource, empty when the content has none by that name.
    static std::optional<std::string> templatePath(const engine::Engine& e, const std::string& name);
};
