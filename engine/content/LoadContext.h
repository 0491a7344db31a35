#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/ContentError.h"

namespace engine {

class GameObject;
class Object;
class ContentLoader;

// One step of a place in a file: a key ("components"), a list position ("[2]", "[2](Cup)") or a
// text the caller made. Keys and labels point into the parsed file or are literals, so nothing is
// copied unless an error needs the place.
struct PlaceSegment {
    std::string_view key;
    std::string own;
    long index = -1;
    const nlohmann::json* entry = nullptr;  // a list entry labelled by its labelKey's text
    const char* labelKey = nullptr;
    void appendTo(std::string& out) const;
};

// Where a place was, kept for later: a span of the loader's segment store.
struct PlaceMark {
    std::size_t begin = 0, count = 0;
};
std::string placeText(const std::vector<PlaceSegment>& store, PlaceMark m);
// The text under key of a list entry, for its label in error places; empty when it has none.
std::string_view entryLabel(const nlohmann::json& entry, const char* key);

// A reference waiting for its file's objects: the place it was read at, its path and type.
struct DeferredRef {
    PlaceMark place;
    std::string_view path, type;
    std::function<std::string(GameObject&, std::string_view typeName)> set;
};

// State of building one file: where we are in it (for errors) and the references to resolve
// once its objects exist.
class LoadContext {
public:
    // Contexts nest (a template inside a scene): they share the loader's place stack.
    LoadContext(ContentLoader& loader, std::string file);
    ~LoadContext();
    LoadContext(const LoadContext&) = delete;
    LoadContext& operator=(const LoadContext&) = delete;

    [[noreturn]] void fail(const std::string& problem) const { throw ContentError(file_, place(), problem); }
    std::string place() const;
    const std::string& file() const { return file_; }
    ContentLoader& loader() { return loader_; }
    // The current place, kept for an error found after the build (references, checks).
    PlaceMark mark() const;
    std::string placeAt(PlaceMark m) const;

    // A key of the parsed file (or any text that outlives the build), taken without a copy.
    struct Key {
        std::string_view text;
    };
    // Scoped place segment: "objects[2]", "components[0](Cup)", "balls".
    class Scope {
    public:
        Scope(LoadContext& c, std::string part) : c_(c) { c_.places_.push_back({{}, std::move(part), -1, nullptr, nullptr}); }
        Scope(LoadContext& c, const char* literal) : c_(c) { c_.places_.push_back({literal, {}, -1, nullptr, nullptr}); }
        Scope(LoadContext& c, Key key) : c_(c) { c_.places_.push_back({key.text, {}, -1, nullptr, nullptr}); }
        // "[index]", or "[index](text)" when the entry has a text under labelKey.
        Scope(LoadContext& c, std::size_t index, const nlohmann::json* entry = nullptr, const char* labelKey = nullptr) : c_(c) {
            c_.places_.push_back({{}, {}, static_cast<long>(index), entry, labelKey});
        }
        ~Scope() { c_.places_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& c_;
    };

    // A reference "@Root/Child#Type" resolved after the file's objects are built. The setter gets
    // the object at the path and the component type named after '#', and says whether it fit.
    using RefSetter = decltype(DeferredRef::set);
    // text is a string of the parsed file: it is read when the references resolve.
    void deferRef(const nlohmann::json& text, RefSetter set);
    void checkTemplate(const std::string& path);

    void addRoot(GameObject& g) { roots_.push_back(&g); }
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Resolves every deferred reference; throws on the first dangling one.
    void resolve();

private:
    GameObject* lookup(std::string_view path) const;

    ContentLoader& loader_;
    std::string file_;
    std::vector<PlaceSegment>& places_;
    std::size_t base_;                   // where this file's segments start on the shared stack
    std::vector<DeferredRef> deferred_;  // lent by the loader, so its room is kept from build to build
    std::vector<GameObject*> roots_;
};

}  // namespace engine
