/*
 * Turns JSON scene and template files into live objects, and copies live object trees. A build
 * parses each file once, compiles each JSON node into a table of keys and setters, then applies
 * that table, so later builds of the same node skip the look-ups. Scenes and templates share one
 * recursive path from buildObject to applyObjectKeys and applyComponent; references are resolved
 * after the objects of a file exist, and component checks run last. The build in progress records
 * its objects, checks and places in shared lists, and a mark taken at the start lets a failed
 * build remove just its own part. Cloning works without JSON: it creates the whole copy first and
 * then copies the fields through an address map.
 */
#include "engine/content/ContentLoader.h"

#include <algorithm>
#include <fstream>
#include <array>
#include <sstream>
#include <unordered_set>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// Counts template files inside one another: a scene file starts at 0 and instantiate at 1.
// Children keep their parent's depth, so wide or deep hierarchies do not use it up.
constexpr int kMaxTemplateDepth = 16;
// Far deeper than any hand-made hierarchy, far shallower than the stack allows.
constexpr int kMaxNesting = 100;

// Counts one level of object nesting for the build in progress.
class NestingGuard {
public:
    NestingGuard(int& depth, LoadContext& ctx) : depth_(depth) {
        if (++depth_ > kMaxNesting) {
            // A constructor that throws never gets its destructor run, so the level is given back
            // here. Otherwise nesting_ would stay one too high for every later build.
            --depth_;
            ctx.fail("objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
        }
    }
    ~NestingGuard() { --depth_; }
    // A copy would lower the counter a second time when destroyed.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& depth_;
};

// 1-based line of a byte offset, for people.
std::size_t lineAt(const std::string& text, std::size_t byte) {
    const auto upto = std::min(byte, text.size());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(upto), '\n'));
}

constexpr std::size_t kKeyCount = ContentLoader::kKeyCount;
// The order must match ObjectKey: compiledObject turns a position in this list into a slot of
// CompiledObject::at, and applyObjectKeys uses the enumerator to get the name back for error
// places.
constexpr std::array<std::string_view, kKeyCount> kObjectKeys{"name",     "tag",       "position", "rotation", "scale",  "components",
                                                              "children", "overrides", "active",   "template", "comment"};

// Overload resolution prefers the plain Vec3 function below, so this template serves the name, the
// tag and the active flag.
template <class V> void readObjectKey(ContentLoader::ObjectKey, V& v, const Json& j, LoadContext& ctx) { readField(v, j, ctx); }
void readObjectKey(ContentLoader::ObjectKey key, Vec3& v, const Json& j, LoadContext& ctx) {
    // One number scales every axis alike.
    if (key == ContentLoader::kScale && j.is_number()) {
        // "scale": 2 becomes (2, 2, 2). A bare number for position or rotation falls through to
        // readField, which demands [x, y, z].
        v = Vec3(j.get<float>());
        return;
    }
    readField(v, j, ctx);
}

// A digit already known to be hexadecimal.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting bit 0x20 turns an upper-case letter into lower case and leaves a lower-case one
    // alone: 'C' becomes 'c', and 'c' - 'a' + 10 is 12.
    return (c | 0x20) - 'a' + 10;
}

}  // namespace

std::string jsonTypeName(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "true/false";
    // Must come before is_number, which is also true for whole numbers.
    if (j.is_number_integer()) return "a whole number";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a text";
    if (j.is_array()) return "a list";
    return "an object";
}

void failOutOfRange(const Json& j, LoadContext& ctx, const std::string& lo, const std::string& hi) {
    ctx.fail("number " + j.dump() + " is out of range (" + lo + " to " + hi + ")");
}

const char* ContentLoader::pathProblem(std::string_view rel) {
    if (rel.empty()) return "the path is empty";
    if (rel.front() == '/' || rel.front() == '\\') return "the path must be relative to the content folder";
    // Looks at one segment at a time, split at either kind of slash, so "a/../b" is refused while
    // "a..b" is an ordinary name. Without a further slash, end is the text's size and start moves
    // past it, which ends the loop.
    for (std::size_t start = 0; start <= rel.size();) {
        const std::size_t end = std::min(rel.find_first_of("/\\", start), rel.size());
        if (rel.substr(start, end - start) == "..") return "the path may not leave the content folder";
        start = end + 1;
    }
    return nullptr;
}

Color parseColor(const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string_view s = j.get_ref<const std::string&>();
        // The '#' is optional, so "FF8000" reads the same as "#FF8000".
        if (!s.empty() && s[0] == '#') s.remove_prefix(1);
        if ((s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos) {
            // Joins two digits into one channel from 0 to 1. In "FF8000", byte(1) reads '8' and
            // '0', making 8 * 16 + 0 = 128, about 0.502. Alpha is 1 when only six digits are
            // given.
            auto byte = [&](std::size_t i) { return static_cast<float>(hexDigit(s[i * 2]) * 16 + hexDigit(s[i * 2 + 1])) / 255.0f; };
            return {byte(0), byte(1), byte(2), s.size() == 8 ? byte(3) : 1.0f};
        }
        ctx.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found '" + j.get<std::string>() + "'");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Filled with 1 so that a list of three channels comes out opaque. Unlike the text form,
        // listed numbers are not limited to the range 0 to 1.
        float v[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) ctx.fail("colour channels must be numbers");
            v[i] = readReal<float>(j[i], ctx);
        }
        return {v[0], v[1], v[2], v[3]};
    }
    ctx.fail("expected a colour, found " + jsonTypeName(j));
}

std::string ambiguityProblem(const std::string& typeName) {
    std::string names;
    // With owners "x::Door" and "y::Door" the message lists "(x::Door, y::Door)"; the separator is
    // left out before the first name.
    for (auto& n : ComponentRegistry::global().owners(typeName)) names += (names.empty() ? "" : ", ") + n;
    return "component type '" + typeName + "' is ambiguous (" + names + "); write the full name, or '::" + typeName +
           "' for the one without a namespace";
}

std::string missingComponentProblem(const std::string& typeName) {
    bool ambiguous = false;
    // Asks the registry again only to explain a failure: a name with several owners gets the
    // message listing them, anything else the general one.
    if (!typeName.empty() && !ComponentRegistry::global().find(typeName, &ambiguous) && ambiguous) return ambiguityProblem(typeName);
    return "has no component of the referenced type";
}

Component* componentByTypeName(GameObject& g, const std::string& typeName) {
    // The transform is reached directly and needs no registry entry. Other types must match
    // exactly by typeid, so a component of a derived class is not found under its base's name.
    if (typeName == "Transform") return &g.transform();
    const ComponentType* t = ComponentRegistry::global().find(typeName);
    if (!t) return nullptr;
    for (auto& c : g.components())
        if (&typeid(*c) == t->info) return c.get();
    return nullptr;
}

namespace {
// Objects and components of a tree, for sizing a clone's map.
std::size_t treeSize(const GameObject& g) {
    // Matches what cloneInto puts into the map at most: one entry for the object and one for each
    // component, the transform among them.
    std::size_t n = 1 + g.components().size();
    for (auto* t : g.transform().children()) n += treeSize(t->gameObject());
    return n;
}
}  // namespace

// An absolute rel would replace the content folder in this join, so callers check pathProblem
// first.
std::filesystem::path ContentLoader::resolve(const std::string& rel) const { return engine_.contentDir() / rel; }

bool ContentLoader::templateExists(const std::string& rel) {
    auto it = exists_.find(rel);
    if (it != exists_.end()) return it->second;
    std::error_code ec;
    // The path check comes first, so a refused path never reaches the file system. Either answer
    // is remembered for the loader's lifetime.
    const bool ok = !pathProblem(rel) && std::filesystem::is_regular_file(resolve(rel), ec);
    exists_[rel] = ok;
    return ok;
}

// The returned reference must stay valid: compiled objects and components are keyed by the address
// of nodes inside it and keep pointers into it. An unordered_map does not move its elements when
// it grows. A file that fails is not stored, so the next call reads it again.
const Json& ContentLoader::document(const std::string& rel) {
    auto it = documents_.find(rel);
    if (it != documents_.end()) return it->second;
    if (const char* problem = pathProblem(rel)) throw ContentError(rel, "", problem);
    std::error_code ec;
    // Only plain files: a folder reads as nothing and a pipe would wait for a writer.
    if (!std::filesystem::is_regular_file(resolve(rel), ec)) throw ContentError(rel, "", "file does not exist or is not a plain file");
    // Binary mode keeps the bytes as they are on disk, so the parser's offsets and lineAt count
    // the same text.
    std::ifstream in(resolve(rel), std::ios::binary);
    if (!in) throw ContentError(rel, "", "file cannot be read");
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // nlohmann reports the byte offset; turn it into a line for people.
        throw ContentError(rel, "line " + std::to_string(lineAt(text, e.byte)), "syntax error: " + std::string(e.what()));
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e999"): the parser names the text but no offset.
        std::string what = e.what();
        // Cuts the library's "[json.exception...] " tag from the front, leaving the readable part
        // of the message.
        if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos) what.erase(0, what.find("] ") + 2);
        const auto open = what.find('\'');
        const auto close = open == std::string::npos ? open : what.find('\'', open + 1);
        // Searches the file for the text quoted in the message, such as 1e999, and takes the line
        // of its first occurrence. With no quoted text, or none found, the error names the file
        // alone.
        const auto at = close == std::string::npos ? close : text.find(what.substr(open + 1, close - open - 1));
        const std::string place = at == std::string::npos ? "" : "line " + std::to_string(lineAt(text, at));
        throw ContentError(rel, place, what);
    }
    return documents_.emplace(rel, std::move(j)).first->second;
}

ContentLoader::CompiledComponent& ContentLoader::compiledComponent(const Json& j, LoadContext& ctx) {
    // Returned by reference on purpose: applyEntry stores parsed values in the entries, and later
    // builds of this node find them there. A component that fails below is not stored and fails
    // again next time.
    if (const auto it = compiledComponents_.find(&j); it != compiledComponents_.end()) return it->second;
    if (!j.is_object()) ctx.fail("a component must be an object");
    const auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) ctx.fail("a component needs a \"type\"");
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    bool ambiguous = false;
    const ComponentType* type = ComponentRegistry::global().find(typeName, &ambiguous);
    if (ambiguous) ctx.fail(ambiguityProblem(typeName));
    if (!type) ctx.fail("unknown component type '" + typeName + "'");
    CompiledComponent out{type, {}};
    // An unknown key fails when the build reaches it, after the fields before it were read.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type" || it.key() == "comment") continue;
        const bool enabled = it.key() == "enabled";
        // The key is a view and the value a pointer into the cached document, so neither is
        // copied. Entries follow the JSON object's own iteration order, which nlohmann::json sorts
        // by key, not the order in the file.
        out.entries.push_back({it.key(), enabled ? nullptr : type->findField(it.key()), &it.value(), enabled, {}});
    }
    return compiledComponents_.emplace(&j, std::move(out)).first->second;
}

// Runs for an entry until its parsed setter exists; from then on applyComponent calls the setter
// itself. The scope adds the key to the place an error reports.
void ContentLoader::applyEntry(Component& c, CompiledEntry& e, LoadContext& ctx, const ComponentType& type) {
    LoadContext::Scope s(ctx, LoadContext::Key{e.key});
    if (e.enabled) {
        bool on = true;
        readField(on, *e.value, ctx);
        e.parsed = [on](Component& o) { o.setEnabled(on); };
        e.parsed(c);
        return;
    }
    if (!e.field) ctx.fail("unknown field '" + std::string(e.key) + "' of " + type.shortName);
    if (!e.readEachBuild) {
        // Kept only once read without error: a broken value fails at the same place every build.
        if (e.field->parse) e.parsed = e.field->parse(*e.value, ctx);
        // An empty setter means the value cannot be kept, as with references, which must be
        // resolved anew in each build. The flag saves later builds the useless parse attempt.
        e.readEachBuild = !e.parsed;
        if (e.parsed) {
            e.parsed(c);
            return;
        }
    }
    // Reads straight into the component. Any reference inside is only deferred here and gets its
    // target when the file's context resolves.
    e.field->read(c, *e.value, ctx);
}

// With mergeExisting, as for template instances and overrides, the first component of exactly this
// type is changed and unlisted fields keep their values; if there is none, one is added. Without
// it every entry adds a component, even a second one of the same type.
void ContentLoader::applyComponent(GameObject& g, const Json& j, LoadContext& ctx, bool mergeExisting) {
    CompiledComponent& compiled = compiledComponent(j, ctx);
    const ComponentType* type = compiled.type;
    Component* c = nullptr;
    if (mergeExisting)
        for (auto& existing : g.components())
            if (&typeid(*existing) == type->info) {
                c = existing.get();
                break;
            }
    if (!c) c = &g.addComponentObject(type->create());
    // File and place are saved now because the scopes that describe them are closed by the time
    // runChecks needs them.
    if (type->check) checks_.push_back({c, ctx.file(), ctx.mark()});
    for (auto& e : compiled.entries) {
        if (e.parsed) {
            e.parsed(*c);
        } else {
            applyEntry(*c, e, ctx, *type);
        }
    }
}

// Sorts an object's keys into slots without reading any value. Both callers make sure beforehand
// that j is an object. An unknown key is only noted, since there is no context here to report it;
// applyObjectKeys fails on it.
ContentLoader::CompiledObject& ContentLoader::compiledObject(const Json& j) {
    if (const auto it = compiledObjects_.find(&j); it != compiledObjects_.end()) return it->second;
    CompiledObject out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto k = std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key());
        if (k != kObjectKeys.end()) {
            out.at[static_cast<std::size_t>(k - kObjectKeys.begin())] = &it.value();
        } else if (!out.unknownKey) {
            out.unknownKey = &it.key();
        }
    }
    return compiledObjects_.emplace(&j, std::move(out)).first->second;
}

// Applies one description to an object that already exists. With instance set, the object came
// from a template: its components are merged instead of added, and overrides are allowed. The
// guard counts levels of objects inside objects, while depth counts templates.
void ContentLoader::applyObjectKeys(GameObject& g, CompiledObject& compiled, LoadContext& ctx, bool instance, int depth) {
    NestingGuard nested(nesting_, ctx);
    if (compiled.unknownKey) {
        LoadContext::Scope s(ctx, LoadContext::Key{*compiled.unknownKey});
        ctx.fail("unknown key '" + *compiled.unknownKey + "'");
    }
    // The keys found once per file; then each is applied in its fixed order.
    const auto& at = compiled.at;
    auto with = [&](ObjectKey key, auto&& fn) {
        if (!at[key]) return;
        LoadContext::Scope s(ctx, LoadContext::Key{kObjectKeys[key]});
        fn(*at[key]);
    };
    // A plain value is read by the first build that gets to it, then kept.
    auto plain = [&](ObjectKey key, auto& kept) {
        // The value goes into a local first and is kept only after a clean read, so a broken one
        // is read again, and fails again, in the next build.
        if (at[key] && !kept) {
            LoadContext::Scope s(ctx, LoadContext::Key{kObjectKeys[key]});
            typename std::decay_t<decltype(kept)>::value_type v{};
            readObjectKey(key, v, *at[key], ctx);
            kept = std::move(v);
        }
        return kept ? &*kept : nullptr;
    };
    if (const auto* name = plain(kName, compiled.name)) g.setName(*name);
    if (const auto* tag = plain(kTag, compiled.tag)) g.setTag(*tag);
    if (const auto* p = plain(kPosition, compiled.position)) g.transform().setLocalPosition(*p);
    if (const auto* e = plain(kRotation, compiled.rotation)) g.transform().setLocalEulerAngles(*e);
    if (const auto* s = plain(kScale, compiled.scale)) g.transform().setLocalScale(*s);
    with(kComponents, [&](const Json& v) {
        if (!v.is_array()) ctx.fail("expected a list of components");
        for (std::size_t i = 0; i < v.size(); ++i) {
            LoadContext::Scope s(ctx, i, &v[i], "type");
            // On an instance this changes the template's components; on a new object it adds them.
            applyComponent(g, v[i], ctx, instance);
        }
    });
    with(kChildren, [&](const Json& v) {
        if (!v.is_array()) ctx.fail("expected a list of children");
        for (std::size_t i = 0; i < v.size(); ++i) {
            LoadContext::Scope s(ctx, i, &v[i], "name");
            // On an instance these children are added beside those the template already built.
            buildObject(v[i], ctx, &g.transform(), g.sceneHandle(), depth);
        }
    });
    with(kOverrides, [&](const Json& v) {
        if (!instance) ctx.fail("overrides belong to template instances");
        if (!v.is_object()) ctx.fail("expected an object of \"Child/Path\": { ... }");
        for (auto it = v.begin(); it != v.end(); ++it) {
            LoadContext::Scope s(ctx, LoadContext::Key{it.key()});
            // Overrides come after children, so the objects a path can name already exist. An
            // empty key means the instance's own root.
            Transform* t = it.key().empty() ? &g.transform() : g.transform().find(it.key());
            if (!t) ctx.fail("the template has no child '" + it.key() + "'");
            if (!it.value().is_object()) ctx.fail("expected an object of keys, found " + jsonTypeName(it.value()));
            CompiledObject& keys = compiledObject(it.value());
            if (keys.at[kTemplate]) ctx.fail("an override cannot replace a template");
            // The target takes the same keys as any instance, so its components are merged and it
            // may hold overrides of its own, with paths that start at that target.
            applyObjectKeys(t->gameObject(), keys, ctx, true, depth);
        }
    });
    if (const auto* on = plain(kActive, compiled.active)) g.setActive(*on);
}

// A description with a "template" key builds that file's object first and then applies its own
// keys on top; any other creates a new object. Both ways return the root of what was built.
GameObject& ContentLoader::buildObject(const Json& j, LoadContext& ctx, Transform* parent, int scene, int depth) {
    if (!j.is_object()) ctx.fail("an object description must be a JSON object");
    CompiledObject& compiled = compiledObject(j);
    if (const Json* tpl = compiled.at[kTemplate]) {
        LoadContext::Scope s(ctx, "template");
        if (!compiled.templateDocument) {
            if (!tpl->is_string()) ctx.fail("expected a template path");
            ctx.checkTemplate(tpl->get_ref<const std::string&>());
        }
        // Tested on every build, even for a template already found, because the same node can be
        // reached at different depths. In a file that includes itself, depth rises by one each
        // round until 16 stops it.
        if (depth >= kMaxTemplateDepth) ctx.fail("templates nest too deep (a template that includes itself?)");
        const std::string& path = tpl->get_ref<const std::string&>();
        if (!compiled.templateDocument) compiled.templateDocument = &document(path);
        // The template gets its own context, so its errors name its own file and its references
        // look among its own roots.
        LoadContext inner(*this, path);
        GameObject& g = buildObject(*compiled.templateDocument, inner, parent, scene, depth + 1);
        inner.addRoot(g);
        // Must come before the instance's keys: a deferred reference holds the address of its
        // field, and an override that refills a list would replace the elements such addresses
        // point to.
        inner.resolve();
        applyObjectKeys(g, compiled, ctx, true, depth);
        return g;
    }
    // Named by its "name" key with the others, in applyObjectKeys.
    GameObject& g = engine_.adopt(std::make_unique<GameObject>(engine_, "GameObject", scene));
    // Listed before any key is applied, so a failure in the keys below still finds this object and
    // removes it.
    built_.push_back(&g);
    if (parent) {
        g.transform().setParent(parent, false);
    } else {
        g.attachRoot();
    }
    applyObjectKeys(g, compiled, ctx, false, depth);
    return g;
}

void ContentLoader::runChecks(std::size_t from) {
    // After every override of every instance: a template may leave a field for its user to set.
    std::vector<PendingCheck> pending(checks_.begin() + static_cast<long>(from), checks_.end());
    // Cut before any check runs, so a check that throws leaves none of this build's entries
    // behind.
    checks_.resize(from);
    // Set up by a template and again by an instance of it: the instance is the place to mend.
    std::vector<bool> superseded(pending.size());
    std::unordered_set<const Component*> later;
    // Walks from the back so that the last entry for each component wins. For components A, B, A
    // the first A is marked, leaving B and the second A to be checked in their original order.
    for (std::size_t i = pending.size(); i-- > 0;) superseded[i] = !later.insert(pending[i].component).second;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (superseded[i]) continue;
        const auto& p = pending[i];
        const auto* type = ComponentRegistry::global().typeOf(*p.component);
        if (!type || !type->check) continue;
        const std::string problem = type->check(*p.component);
        // The first problem ends the build. The place is turned into text here, while places_
        // still holds this build's segments; endOfBuild drops them afterwards.
        if (!problem.empty()) throw ContentError(p.file, placeText(places_, p.place), problem);
    }
}

void ContentLoader::discardBuilt(std::size_t from) {
    // Objects of a failed build never woke, so this runs no game hooks.
    for (std::size_t i = built_.size(); i > from; --i) {
        GameObject* g = built_[i - 1];
        if (g->handle()->object) engine_.destroyImmediate(*g);
    }
    built_.resize(from);
}

void ContentLoader::endOfBuild(const BuildMark& m) {
    // The lists may already be shorter than the mark allows for, since discardBuilt and runChecks
    // cut them too; min keeps resize from growing them. After a successful build this only forgets
    // the pointers, and the objects live on.
    built_.resize(std::min(built_.size(), m.built));
    checks_.resize(std::min(checks_.size(), m.checks));
    places_.resize(std::min(places_.size(), m.places));
}

bool ContentLoader::buildScene(const std::filesystem::path& file, int sceneHandle) {
    // Named below the folder, the name says it without asking the file system.
    std::string rel = file.lexically_relative(engine_.contentDir()).generic_string();
    // The fallback resolves links and the working directory, for a file whose written path does
    // not start with the content folder.
    if (rel.empty() || rel.starts_with("..")) rel = std::filesystem::relative(file, engine_.contentDir()).generic_string();
    std::vector<GameObject*> roots;
    const BuildMark mark = buildMark();
    // Every way out from here calls endBuild once: with the roots on success, with an empty list
    // on failure.
    engine_.beginBuild();
    try {
        const Json& doc = document(rel);
        LoadContext ctx(*this, rel);
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) ctx.fail("a scene needs a list \"objects\"");
        const Json& objs = doc["objects"];
        LoadContext::Scope s(ctx, "objects");
        for (std::size_t i = 0; i < objs.size(); ++i) {
            LoadContext::Scope si(ctx, i, &objs[i], "name");
            GameObject& g = buildObject(objs[i], ctx, nullptr, sceneHandle, 0);
            roots.push_back(&g);
            ctx.addRoot(g);
        }
        // Waits until all objects of the scene exist, so a reference may name one listed further
        // down. The checks follow and see the references filled in.
        ctx.resolve();
        runChecks(mark.checks);
    } catch (const std::exception& e) {
        // Objects go before endOfBuild shortens built_, which is the only record of what to
        // destroy.
        discardBuilt(mark.built);
        endOfBuild(mark);
        engine_.endBuild({});
        engine_.log().error(e.what());
        return false;
    }
    endOfBuild(mark);
    engine_.endBuild(roots);
    return true;
}

GameObject& ContentLoader::instantiate(const std::string& path, Transform* parent) {
    // Scene 0 means there is none to build into, so one is created. The scene is asked for again
    // further down because that creation changes the answer.
    const int scene = engine_.currentSceneFor(parent);
    if (scene == 0) engine_.scenes().createScene("Untitled");
    GameObject* g = nullptr;
    const BuildMark mark = buildMark();
    engine_.beginBuild();
    try {
        // Tested apart from templateExists, which would refuse the path too but could not say why.
        if (const char* problem = pathProblem(path)) throw ContentError(path, "", problem);
        if (!templateExists(path)) throw ContentError(path, "", "template does not exist");
        const Json& doc = document(path);
        LoadContext ctx(*this, path);
        // Starts at depth 1 because the template file itself counts as the first level.
        g = &buildObject(doc, ctx, parent, engine_.currentSceneFor(parent), 1);
        ctx.addRoot(*g);
        ctx.resolve();
        runChecks(mark.checks);
    } catch (...) {
        discardBuilt(mark.built);
        endOfBuild(mark);
        engine_.endBuild({});
        throw;
    }
    endOfBuild(mark);
    engine_.endBuild({g});
    return *g;
}

// Copies the structure only: objects, tags, local poses and components with default fields. Each
// copy is entered in the map, and each component pair is listed so that clone can copy the fields
// later. The caller sets the name and the active state of dst.
void ContentLoader::cloneInto(const GameObject& src, GameObject& dst, CloneMap& map, std::vector<ClonePair>& pairs) {
    map.add(&src, &dst);
    map.add(&src.transform(), &dst.transform());
    dst.setTag(src.tag());
    dst.transform().setLocalPosition(src.transform().localPosition());
    dst.transform().setLocalRotation(src.transform().localRotation());
    dst.transform().setLocalScale(src.transform().localScale());
    // Slot 0 is passed over, since the transform is mapped and copied above.
    for (std::size_t i = 1; i < src.components().size(); ++i) {
        const Component& c = *src.components()[i];
        // A component left out here has no map entry, so a reference to it inside the tree is
        // copied unchanged and keeps pointing at the original.
        if (c.state().destroyed) continue;
        const ComponentType* type = ComponentRegistry::global().typeOf(c);
        if (!type) {
            engine_.log().warning("Cloning '" + src.name() + "': a " + demangledName(typeid(c)) + " is not registered and was left out");
            continue;
        }
        Component& copy = dst.addComponentObject(type->create());
        copy.setEnabled(c.enabled());
        map.add(&c, &copy);
        pairs.push_back({&c, &copy, type});
    }
    for (auto* t : src.transform().children()) {
        GameObject& child = engine_.adopt(std::make_unique<GameObject>(engine_, t->gameObject().name(), dst.sceneHandle()));
        child.transform().setParent(&dst.transform(), false);
        cloneInto(t->gameObject(), child, map, pairs);
        // Set once the child's whole subtree exists, as "active" comes last when building from
        // JSON.
        child.setActive(t->gameObject().activeSelf());
    }
}

GameObject& ContentLoader::clone(const GameObject& original, Transform* parent) {
    if (engine_.currentSceneFor(parent) == 0) engine_.scenes().createScene("Untitled");
    engine_.beginBuild();
    GameObject& g = engine_.adopt(std::make_unique<GameObject>(engine_, original.name() + "(Clone)", engine_.currentSceneFor(parent)));
    if (parent) {
        g.transform().setParent(parent, false);
    } else {
        g.attachRoot();
    }
    CloneMap map;
    const std::size_t size = treeSize(original);
    map.reserve(size);
    std::vector<ClonePair> pairs;
    pairs.reserve(size);
    cloneInto(original, g, map, pairs);
    // CloneMap::find is a binary search, so the entries must be sorted after the last add and
    // before the first field is copied.
    map.seal();
    // Fields are copied once every copy exists, so references inside the tree point at the copies.
    for (auto& p : pairs)
        for (const auto* f : p.type->allFields()) f->copy(*p.copy, *p.original, map);
    // A copy at the root would otherwise reuse local values that were relative to the original's
    // parent. With an original at local (1, 0, 0) under an unrotated, unscaled parent at (5, 0,
    // 0), the copy is put at (6, 0, 0). Given a parent, the copy keeps the local values instead.
    if (!parent) {
        g.transform().setPosition(original.transform().position());
        g.transform().setRotation(original.transform().rotation());
    }
    g.setActive(original.activeSelf());
    engine_.endBuild({&g});
    return g;
}

std::vector<DeferredRef> ContentLoader::lendRefList() {
    if (spareRefLists_.empty()) return {};
    // Moving the list out takes its storage along; pop_back then removes only the empty shell.
    auto list = std::move(spareRefLists_.back());
    spareRefLists_.pop_back();
    return list;
}

void ContentLoader::returnRefList(std::vector<DeferredRef> list) {
    // Drops the references but keeps the capacity, so the next file to borrow this list need not
    // allocate again.
    list.clear();
    spareRefLists_.push_back(std::move(list));
}

// Only a failed look-up gives false, either of the component's type or of the method. An exception
// thrown by the operation itself passes through to the caller.
bool ContentLoader::callMethod(Component& c, const std::string& method, const Json& arg) {
    const ComponentType* t = ComponentRegistry::global().typeOf(c);
    if (!t) return false;
    const auto* m = t->findMethod(method);
    if (!m) return false;
    m->call(c, arg, nullptr);
    return true;
}

}  // namespace engine
