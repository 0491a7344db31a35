/*
 * Keeps the table of component types and answers lookups by name or by C++ type. Registration goes
 * through add(), which owns each entry and indexes it by full name, short name and type. Field and
 * method lookups start at a type and climb through its bases, finding each one in the global
 * registry. Field results are cached on first use, so a type and its bases must be fully
 * registered before anyone asks for their fields.
 */
#include "engine/content/ComponentRegistry.h"

namespace engine {

const FieldSet<Component>::Field* ComponentType::findField(const std::string& n) const {
    if (const auto it = fieldIndex.find(n); it != fieldIndex.end()) return it->second;
    const FieldSet<Component>::Field* found = fields.find(n);
    // Bases are tried in the order they were declared, each searching its own bases in turn, so an
    // own field hides a base's field of the same name.
    for (auto b = bases.begin(); !found && b != bases.end(); ++b)
        if (auto* t = ComponentRegistry::global().find(*b)) found = t->findField(n);
    fieldIndex.emplace(n, found);
    return found;
}

const std::vector<const FieldSet<Component>::Field*>& ComponentType::allFields() const {
    if (allFieldsKnown_) return allFields_;
    for (auto& f : fields.fields) allFields_.push_back(&f);
    for (auto b : bases)
        if (auto* t = ComponentRegistry::global().find(b))
            allFields_.insert(allFields_.end(), t->allFields().begin(), t->allFields().end());
    // A separate flag is needed because a type without any fields has a finished list that is
    // empty.
    allFieldsKnown_ = true;
    return allFields_;
}

const ComponentType::Method* ComponentType::findMethod(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    for (auto b : bases)
        if (auto* t = ComponentRegistry::global().find(b))
            if (auto* m = t->findMethod(n)) return m;
    return nullptr;
}

std::vector<std::string> ComponentType::fieldNames() const {
    std::vector<std::string> out;
    for (auto& f : fields.fields) out.push_back(f.name);
    for (auto b : bases)
        if (auto* t = ComponentRegistry::global().find(b))
            for (auto& n : t->fieldNames()) out.push_back(n);
    return out;
}

// Built on the first call, so static registrations in other source files can use it whatever order
// they are initialised in.
ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::add(std::string fullName, const std::type_info& type,
                                      std::function<std::unique_ptr<Component>()> create) {
    auto t = std::make_unique<ComponentType>();
    t->fullName = fullName;
    const auto dot = fullName.rfind('.');
    t->shortName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    t->type = type;
    t->info = &type;
    t->create = std::move(create);
    // The entry lives on the heap, so this pointer and the returned reference stay valid when
    // types_ grows.
    ComponentType* raw = t.get();
    types_.push_back(std::move(t));
    byName_[raw->fullName].push_back(raw);
    // A name without a dot is its own short name; indexing it twice would make it look ambiguous.
    if (raw->shortName != raw->fullName) byName_[raw->shortName].push_back(raw);
    byType_[type] = raw;
    byInfo_[&type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::find(const std::string& name, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    // "::Cup" names the type without a namespace, where a namespaced type shares its short name.
    const bool global = name.rfind("::", 0) == 0;
    const std::string_view key = global ? std::string_view(name).substr(2) : std::string_view(name);
    auto it = byName_.find(key);
    if (it == byName_.end()) return nullptr;
    if (global) {
        for (auto* t : it->second)
            if (t->fullName == key) return t;
        return nullptr;
    }
    // A dotted full name is never anyone's short name; a bare name two types answer to is no pick.
    if (it->second.size() > 1) {
        // Short names hold no dot, so several owners of a dotted key share one full name, and the
        // first registered wins.
        for (auto* t : it->second)
            if (t->fullName == key && key.find('.') != std::string::npos) return t;
        if (ambiguous) *ambiguous = true;
        return nullptr;
    }
    return it->second.front();
}

std::vector<std::string> ComponentRegistry::owners(const std::string& name) const {
    std::vector<std::string> out;
    if (auto it = byName_.find(name); it != byName_.end())
        for (auto* t : it->second) out.push_back(t->fullName);
    return out;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::typeOf(const Component& c) const {
    // The address lookup is the quick path; the fallback compares type identity, in case the same
    // type has a second type_info object.
    if (const auto it = byInfo_.find(&typeid(c)); it != byInfo_.end()) return it->second;
    return find(std::type_index(typeid(c)));
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
