/*
 * Reads materials and material slots from content and tells which materials draw nothing.
 * readContentValue() fills its target at once, while parseContentValue() checks the JSON first and
 * returns a function that fills a target on each build. Both treat a name as the library's shared
 * material, an inline object as a separate material and null as an empty pointer. Slots reuse the
 * same rules, with a single material standing for a list of one.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/content/FieldCodec.h"
#include "engine/core/Engine.h"
#include "engine/render/MaterialLibrary.h"

namespace engine {

namespace {
[[maybe_unused]] const auto registered = registerStruct<Material>()
                                             .field("color", &Material::color)
                                             .field("texture", &Material::texture)
                                             .field("textureScale", &Material::textureScale)
                                             .field("transparent", &Material::transparent)
                                             .field("emission", &Material::emission)
                                             .field("unlit", &Material::unlit)
                                             .field("shader", &Material::shader);
}

// The slash is part of the match: "Unlit/Hidden" is hidden, plain "Hidden" is not.
bool Material::hidden() const {
    constexpr std::string_view suffix = "/Hidden";
    return shader.size() >= suffix.size() && shader.compare(shader.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void readContentValue(MaterialPtr& dst, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        dst.reset();
    } else if (j.is_string()) {
        // The pointer is the library's own, so changing the material through it shows on
        // everything else that uses that name.
        dst = Engine::current().system<MaterialLibrary>().find(j.get_ref<const std::string&>());
        if (!dst) ctx.fail("unknown material '" + j.get<std::string>() + "'");
    } else if (j.is_object()) {
        // Starts from a default Material, so fields the object leaves out get their defaults and
        // nothing carries over from the material dst held before.
        auto m = std::make_shared<Material>();
        readField(*m, j, ctx);
        dst = std::move(m);
    } else {
        ctx.fail("expected a material name or {\"color\": ...}, found " + jsonTypeName(j));
    }
}

void readContentValue(MaterialSlots& dst, const Json& j, LoadContext& ctx) {
    if (j.is_array()) {
        readField(dst.slots, j, ctx);
        return;
    }
    // Resizing to one also drops any further slots the target had, so a single material replaces a
    // whole list.
    dst.slots.resize(1);
    readContentValue(dst.slots[0], j, ctx);
}

std::function<void(MaterialPtr&)> parseContentValue(const Json& j, LoadContext& ctx, const MaterialPtr*) {
    MaterialPtr read;
    // For a name the result serves only as this check. For an inline object it becomes the pattern
    // that the returned function copies.
    readContentValue(read, j, ctx);  // the errors a build meets
    if (j.is_string()) {
        // Named materials are looked up on each build: the library may have been handed another.
        return [name = j.get<std::string>()](MaterialPtr& dst) { dst = Engine::current().system<MaterialLibrary>().find(name); };
    }
    // Null in content clears the target on each build, so it can take away a material set earlier.
    if (!read) return [](MaterialPtr& dst) { dst.reset(); };
    // A material written in place is the renderer's own: every build makes its own copy.
    return [look = *read](MaterialPtr& dst) { dst = std::make_shared<Material>(look); };
}

std::function<void(MaterialSlots&)> parseContentValue(const Json& j, LoadContext& ctx, const MaterialSlots*) {
    if (j.is_array()) {
        auto slots = parseField<std::vector<MaterialPtr>>(j, ctx);
        return [slots = std::move(slots)](MaterialSlots& dst) { slots(dst.slots); };
    }
    // The null pointer is never read; its type alone picks the MaterialPtr overload.
    auto one = parseContentValue(j, ctx, static_cast<const MaterialPtr*>(nullptr));
    return [one = std::move(one)](MaterialSlots& dst) {
        dst.slots.resize(1);
        one(dst.slots[0]);
    };
}

}  // namespace engine
