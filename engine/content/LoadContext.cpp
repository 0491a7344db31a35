#include "engine/content/LoadContext.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"

namespace engine {

std::string LoadContext::place() const {
    std::string out;
    for (auto& p : places_) {
        if (!out.empty() && p.front() != '[') out += '.';
        out += p;
    }
    return out;
}

void LoadContext::deferRef(const std::string& text, RefSetter set) {
    std::string path = text.substr(1), type;
    if (auto hash = path.find('#'); hash != std::string::npos) {
        type = path.substr(hash + 1);
        path = path.substr(0, hash);
    }
    if (path.empty()) fail("empty reference");
    deferred_.push_back({place(), path, type, std::move(set)});
}

void LoadContext::checkTemplate(const std::string& path) {
    if (const char* problem = ContentLoader::pathProblem(path)) fail("template '" + path + "': " + problem);
    if (!loader_.templateExists(path)) fail("template '" + path + "' does not exist");
}

GameObject* LoadContext::lookup(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (auto* r : roots_) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void LoadContext::resolve() {
    for (auto& d : deferred_) {
        GameObject* g = lookup(d.path);
        if (!g) throw ContentError(file_, d.place, "reference '@" + d.path + "' points at no object");
        if (std::string err = d.set(*g, d.type); !err.empty())
            throw ContentError(file_, d.place, "reference '@" + d.path + (d.type.empty() ? "" : "#" + d.type) + "' " + err);
    }
    deferred_.clear();
}

}  // namespace engine
