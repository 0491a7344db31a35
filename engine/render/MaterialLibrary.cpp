/*
 * Finds materials by name, reading each from the content file the first time it is asked for and
 * then handing out the same object. Materials put in with add() are found first and so hide file
 * entries of the same name.
 */
#include "engine/render/MaterialLibrary.h"

#include <filesystem>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
constexpr const char* kFile = "materials.json";
}

MaterialPtr MaterialLibrary::find(const std::string& name) {
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    auto& content = engine_.content();
    // A game without a materials file just has no named materials; find() answers null and get()
    // turns that into an error.
    if (!std::filesystem::exists(content.resolve(kFile))) return nullptr;
    const Json& doc = content.document(kFile);
    if (!doc.is_object() || !doc.contains(name)) return nullptr;
    LoadContext ctx(content, kFile);
    LoadContext::Scope scope(ctx, name);
    auto m = std::make_shared<Material>(name);
    readField(*m, doc[name], ctx);
    m->name = name;
    // Stored only after reading, so an exception on the way leaves no half-filled material behind.
    materials_[name] = m;
    return m;
}

MaterialPtr MaterialLibrary::get(const std::string& name) {
    if (auto m = find(name)) return m;
    throw ContentError(kFile, name, "unknown material '" + name + "'");
}

}  // namespace engine
