#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Subsystem.h"
#include "engine/render/Material.h"

namespace engine {

class Engine;

// The run's named materials, read on first use from content/materials.json
// ({"court": {"color": "#3f8f4f"}, ...}). Changing one changes it for every renderer that shares it,
// across scene loads, as the game expects of material assets.
class MaterialLibrary : public Subsystem {
public:
    explicit MaterialLibrary(Engine& engine) : engine_(engine) {}

    // The shared material of that name; throws ContentError when content has none.
    MaterialPtr get(const std::string& name);
    MaterialPtr find(const std::string& name);  // nullptr when unknown
    void add(const std::string& name, MaterialPtr material) { materials_[name] = std::move(material); }

private:
    Engine& engine_;
    std::unordered_map<std::string, MaterialPtr> materials_;
};

}  // namespace engine
