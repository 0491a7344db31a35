#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/FieldCodec.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct ComponentType;

// Builds objects from JSON scenes and templates (content/scenes, content/templates).
class ContentLoader {
public:
    explicit ContentLoader(Engine& engine) : engine_(engine) {}

    // Builds a scene file into the scene; on error logs one line and leaves the scene empty.
    bool buildScene(const std::filesystem::path& file, int sceneHandle);
    // Throws ContentError when the template is missing or broken; builds nothing then.
    GameObject& instantiate(const std::string& templatePath, Transform* parent);
    GameObject& instantiate(const Prefab& prefab, Transform* parent) { return instantiate(prefab.path, parent); }
    GameObject& clone(const GameObject& original, Transform* parent);

    // Parsed file below the content folder, cached; throws ContentError on syntax errors.
    const Json& document(const std::string& relativePath);
    bool templateExists(const std::string& relativePath);
    std::filesystem::path resolve(const std::string& relativePath) const;
    // Why a path may not be used (absolute, leaving the folder, empty); nullptr when it is fine.
    static const char* pathProblem(std::string_view relativePath);
    // Calls a registered operation by name ("Button" bindings); false when there is none.
    static bool callMethod(Component& c, const std::string& method, const Json& arg);
    // Places kept by the build in progress for errors found once it is complete.
    std::vector<PlaceSegment>& placeStore() { return places_; }
    // The place of the build in progress, segment by segment (every file's context shares it).
    std::vector<PlaceSegment>& placeStack() { return stack_; }
    // Empty reference lists with their room kept, one per file being built.
    std::vector<DeferredRef> lendRefList();
    void returnRefList(std::vector<DeferredRef> list);

    // The keys an object may have, in the order they are applied (activation last, so children
    // built before it inherit it properly).
    enum ObjectKey {
        kName,
        kTag,
        kPosition,
        kRotation,
        kScale,
        kComponents,
        kChildren,
        kOverrides,
        kActive,
        kTemplate,
        kComment,
        kKeyCount
    };

private:
    // A content file's object or component as first read, so later builds skip the key and name
    // look-ups: the value of each known key, the component's type and each field's setter.
    struct CompiledObject {
        std::array<const Json*, kKeyCount> at{};
        const std::string* unknownKey = nullptr;  // the first, reported where a build reaches the keys
        const Json* templateDocument = nullptr;   // the template's file once a build has found it
        // The plain keys as the first build read them; empty until read without error.
        std::optional<std::string> name, tag;
        std::optional<Vec3> position, rotation, scale;
        std::optional<bool> active;
    };
    struct CompiledEntry {
        std::string_view key;
        const FieldSet<Component>::Field* field;  // nullptr: "enabled", or an unknown key when !enabled
        const Json* value;
        bool enabled;
        // The value as the first build to get this far read it; empty before, and for values read
        // on every build (readEachBuild).
        ParsedField<Component> parsed;
        bool readEachBuild = false;
    };
    struct CompiledComponent {
        const ComponentType* type;
        std::vector<CompiledEntry> entries;
    };
    // Of an object description (a JSON object).
    CompiledObject& compiledObject(const Json& j);
    CompiledComponent& compiledComponent(const Json& j, LoadContext& ctx);
    void applyEntry(Component& c, CompiledEntry& e, LoadContext& ctx, const ComponentType& type);

    GameObject& buildObject(const Json& j, LoadContext& ctx, Transform* parent, int scene, int depth);
    void applyObjectKeys(GameObject& g, CompiledObject& compiled, LoadContext& ctx, bool instance, int depth);
    void applyComponent(GameObject& g, const Json& j, LoadContext& ctx, bool mergeExisting);
    struct ClonePair {
        const Component* original;
        Component* copy;
        const ComponentType* type;
    };
    void cloneInto(const GameObject& src, GameObject& dst, CloneMap& map, std::vector<ClonePair>& pairs);
    void discardBuilt(std::size_t from);
    void runChecks(std::size_t from);

    Engine& engine_;
    std::unordered_map<std::string, Json> documents_;
    std::unordered_map<std::string, bool> exists_;
    // Keyed by the parsed node: documents stay put once read.
    std::unordered_map<const Json*, CompiledObject> compiledObjects_;
    std::unordered_map<const Json*, CompiledComponent> compiledComponents_;
    std::vector<GameObject*> built_;  // objects made by the build in progress, dropped if it fails
    struct PendingCheck {
        const Component* component;
        std::string file;
        PlaceMark place;
    };
    // Where a build started in the pending lists, so a failed or finished one drops only its own.
    struct BuildMark {
        std::size_t built, checks, places;
    };
    BuildMark buildMark() const { return {built_.size(), checks_.size(), places_.size()}; }
    void endOfBuild(const BuildMark& m);
    std::vector<PendingCheck> checks_;  // of the build in progress, run once it is complete
    int nesting_ = 0;                   // object levels open in the build in progress
    std::vector<PlaceSegment> places_;
    std::vector<PlaceSegment> stack_;
    std::vector<std::vector<DeferredRef>> spareRefLists_;
};

}  // namespace engine
