#include "engine/content/ComponentRegistry.h"

namespace engine {

const FieldSet<Component>::Field* ComponentType::findField(const std::string& n) const {
    if (auto* f = fields.find(n)) return f;
    for (auto b : bases)
        if (auto* t = ComponentRegistry::global().find(b))
            if (auto* f = t->findField(n)) return f;
    return nullptr;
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

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::add(std::string fullName, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> create) {
    auto t = std::make_unique<ComponentType>();
    t->fullName = fullName;
    const auto dot = fullName.rfind('.');
    t->shortName = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    t->type = type;
    t->create = std::move(create);
    ComponentType* raw = t.get();
    types_.push_back(std::move(t));
    byName_[raw->fullName].push_back(raw);
    if (raw->shortName != raw->fullName) byName_[raw->shortName].push_back(raw);
    byType_[type] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::find(const std::string& name, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    // A full name always wins over a short one.
    for (auto* t : it->second)
        if (t->fullName == name) return t;
    if (it->second.size() > 1) {
        if (ambiguous) *ambiguous = true;
        return nullptr;
    }
    return it->second.front();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
