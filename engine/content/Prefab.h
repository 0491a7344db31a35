#pragma once
#include <string>

namespace engine {

// A template file to instantiate, by its path below the content folder ("templates/cup.json").
struct Prefab {
    std::string path;
    explicit operator bool() const { return !path.empty(); }
    bool operator==(const Prefab&) const = default;
};

}  // namespace engine
