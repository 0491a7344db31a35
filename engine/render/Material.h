#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

class LoadContext;

// How a surface looks. Materials are shared assets: every renderer that names the same material
// shows the same one, until a renderer asks for its own copy (Renderer::material()).
class Material {
public:
    Material() = default;
    explicit Material(std::string name, Color color = Color::white()) : name(std::move(name)), color(color) {}

    std::string name;
    Color color = Color::white();
    std::string texture;       // a sprite name; empty for a plain colour
    float textureScale = 1;    // on meshes: metres of surface one copy of the picture covers
    bool transparent = false;  // blended, drawn after the opaque ones, far to near
    Color emission = Color::black();
    bool unlit = false;               // flat colour, no lighting (markers, dots, glows)
    std::string shader = "Standard";  // "…/Hidden" shaders draw nothing

    bool hasTexture() const { return !texture.empty(); }
    bool hidden() const;
};

using MaterialPtr = std::shared_ptr<Material>;

// The material slots of a renderer. Content writes one material or a list of them.
struct MaterialSlots {
    std::vector<MaterialPtr> slots;
};

// Content codecs: a material is a name from content/materials.json ("court") or an inline object
// ({"color": "#ff0000", "transparent": true}); null leaves the slot empty.
void readContentValue(MaterialPtr& dst, const nlohmann::json& j, LoadContext& ctx);
void readContentValue(MaterialSlots& dst, const nlohmann::json& j, LoadContext& ctx);
std::function<void(MaterialPtr&)> parseContentValue(const nlohmann::json& j, LoadContext& ctx, const MaterialPtr*);
std::function<void(MaterialSlots&)> parseContentValue(const nlohmann::json& j, LoadContext& ctx, const MaterialSlots*);

}  // namespace engine
