#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {

class GameObject;
class Object;
class ContentLoader;

// State of building one file: where we are in it (for errors) and the references to resolve
// once its objects exist.
class LoadContext {
public:
    LoadContext(ContentLoader& loader, std::string file) : loader_(loader), file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& problem) const { throw ContentError(file_, place(), problem); }
    std::string place() const;
    const std::string& file() const { return file_; }
    ContentLoader& loader() { return loader_; }

    // Scoped place segment: "objects[2]", "components[0](Cup)", "balls".
    class Scope {
    public:
        Scope(LoadContext& c, std::string part) : c_(c) { c_.places_.push_back(std::move(part)); }
        ~Scope() { c_.places_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& c_;
    };

    // A reference "@Root/Child#Type" resolved after the file's objects are built. The setter gets
    // the object at the path and the component type named after '#', and says whether it fit.
    using RefSetter = std::function<std::string(GameObject&, const std::string& typeName)>;
    void deferRef(const std::string& text, RefSetter set);
    void checkTemplate(const std::string& path);

    void addRoot(GameObject& g) { roots_.push_back(&g); }
    const std::vector<GameObject*>& roots() const { return roots_; }
    // Resolves every deferred reference; throws on the first dangling one.
    void resolve();

private:
    struct Deferred {
        std::string place, path, type;
        RefSetter set;
    };
    GameObject* lookup(const std::string& path) const;

    ContentLoader& loader_;
    std::string file_;
    std::vector<std::string> places_;
    std::vector<Deferred> deferred_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
