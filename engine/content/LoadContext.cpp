/*
 * Tracks where in a content file the build is, so an error can name the place, and holds
 * references between objects until those objects exist. Scopes push and pop segments on the
 * loader's shared stack, and a context reads only those from base_ up. deferRef saves the current
 * place with the split path; resolve later looks the path up among the roots given to addRoot, so
 * it must run after they are added and while the parsed file is still alive.
 */
#include "engine/content/LoadContext.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/GameObject.h"

namespace engine {

std::string_view entryLabel(const nlohmann::json& entry, const char* key) {
    if (!entry.is_object()) return {};
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? std::string_view(it->get_ref<const std::string&>()) : std::string_view{};
}

// Key "objects", then index 2 labelled Cup, then key "name" print as "objects[2](Cup).name".
void PlaceSegment::appendTo(std::string& out) const {
    if (index >= 0) {
        out += '[';
        out += std::to_string(index);
        out += ']';
        if (const std::string_view label = entry ? entryLabel(*entry, labelKey) : std::string_view{}; !label.empty())
            out.append("(").append(label).append(")");
        return;
    }
    const std::string_view text = own.empty() ? key : std::string_view(own);
    // No dot at the start of a place, nor before own text that brings its own bracket, such as
    // "[2]".
    if (!out.empty() && !text.empty() && text.front() != '[') out += '.';
    out += text;
}

LoadContext::LoadContext(ContentLoader& loader, std::string file)
    : loader_(loader), file_(std::move(file)), places_(loader.placeStack()), base_(places_.size()), deferred_(loader.lendRefList()) {}

LoadContext::~LoadContext() {
    places_.resize(base_);
    loader_.returnRefList(std::move(deferred_));
}

std::string LoadContext::place() const {
    std::string out;
    for (std::size_t i = base_; i < places_.size(); ++i) places_[i].appendTo(out);
    return out;
}

PlaceMark LoadContext::mark() const {
    auto& store = loader_.placeStore();
    // Built before the insert, so begin is where the copy will start. With base_ 3 and 5 segments
    // on the stack, count is 2.
    const PlaceMark m{store.size(), places_.size() - base_};
    store.insert(store.end(), places_.begin() + static_cast<long>(base_), places_.end());
    return m;
}

std::string placeText(const std::vector<PlaceSegment>& store, PlaceMark m) {
    std::string out;
    for (std::size_t i = m.begin; i < m.begin + m.count && i < store.size(); ++i) store[i].appendTo(out);
    return out;
}

std::string LoadContext::placeAt(PlaceMark m) const { return placeText(loader_.placeStore(), m); }

// The text must not be empty, as its first character is dropped unchecked. "@Table/Cup#Button"
// gives path "Table/Cup" and type "Button", both views into the parsed string.
void LoadContext::deferRef(const nlohmann::json& text, RefSetter set) {
    std::string_view path = text.get_ref<const std::string&>();
    path.remove_prefix(1);  // the '@'
    std::string_view type;
    if (auto hash = path.find('#'); hash != std::string_view::npos) {
        type = path.substr(hash + 1);
        path = path.substr(0, hash);
    }
    if (path.empty()) fail("empty reference");
    deferred_.push_back({mark(), path, type, std::move(set)});
}

void LoadContext::checkTemplate(const std::string& path) {
    // A template found once passed the path check then: only a missing one needs telling why.
    if (loader_.templateExists(path)) return;
    if (const char* problem = ContentLoader::pathProblem(path)) fail("template '" + path + "': " + problem);
    fail("template '" + path + "' does not exist");
}

GameObject* LoadContext::lookup(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // Roots may share a name: when the child path is not found under one, the search goes on to
    // the next.
    for (auto* r : roots_) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void LoadContext::resolve() {
    for (auto& d : deferred_) {
        GameObject* g = lookup(d.path);
        const auto ref = [&] { return "reference '@" + std::string(d.path); };
        if (!g) throw ContentError(file_, placeAt(d.place), ref() + "' points at no object");
        // An empty string from the setter means the object fit; other text ends the error message.
        if (std::string err = d.set(*g, d.type); !err.empty())
            throw ContentError(file_, placeAt(d.place), ref() + (d.type.empty() ? "" : "#" + std::string(d.type)) + "' " + err);
    }
    deferred_.clear();
}

}  // namespace engine
