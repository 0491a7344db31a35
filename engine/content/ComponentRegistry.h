#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Component.h"

namespace engine {

// What content may say about a component type: how to make one, its fields and the
// operations interface buttons may call.
struct ComponentType {
    std::string fullName;   // "Tolvan.ZovoDade.Cup"
    std::string shortName;  // "Cup"
    std::type_index type = typeid(void);
    const std::type_info* info = &typeid(void);  // compared by address: one per type in the program
    std::function<std::unique_ptr<Component>()> create;
    FieldSet<Component> fields;
    struct Method {
        std::string name;
        std::function<void(Component&, const Json& arg, LoadContext* ctx)> call;
    };
    std::vector<Method> methods;
    std::vector<std::type_index> bases;  // registered base classes, looked up when a name is not ours
    // Run once the whole file is built and its references resolved: an empty text when the
    // component is usable, else the problem, reported as a content error at its place.
    std::function<std::string(const Component&)> check;
    // Own fields and operations first, then the bases'.
    const FieldSet<Component>::Field* findField(const std::string& n) const;
    // What findField found for each name asked, own and bases' alike (a miss too).
    mutable std::unordered_map<std::string, const FieldSet<Component>::Field*> fieldIndex;
    // Own fields, then the bases', in that order (what a clone copies).
    const std::vector<const FieldSet<Component>::Field*>& allFields() const;
    const Method* findMethod(const std::string& n) const;
    std::vector<std::string> fieldNames() const;

private:
    mutable std::vector<const FieldSet<Component>::Field*> allFields_;
    mutable bool allFieldsKnown_ = false;
};

// Every component type, registered once next to its class by a static TypeBuilder.
class ComponentRegistry {
public:
    static ComponentRegistry& global();

    ComponentType& add(std::string fullName, const std::type_info& type, std::function<std::unique_ptr<Component>()> create);
    // By full or short name ("::Name" for a type without namespace); nullptr when unknown. Sets
    // ambiguous when a bare name has two owners: then the caller must say which.
    const ComponentType* find(const std::string& name, bool* ambiguous = nullptr) const;
    // The full names of the types a name answers to.
    std::vector<std::string> owners(const std::string& name) const;
    const ComponentType* find(std::type_index type) const;
    const ComponentType* typeOf(const Component& c) const;
    std::vector<const ComponentType*> all() const;

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    // Looked up by a view of the name, so a look-up copies nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<ComponentType*>, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
    std::unordered_map<const std::type_info*, ComponentType*> byInfo_;  // no name hashing per look-up
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(&t) {}

    template <class F, class C> TypeBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        t_->fields.fields.push_back(
            {std::move(name), [member](Component& o, const Json& j, LoadContext& ctx) { readField(static_cast<T&>(o).*member, j, ctx); },
             [member](Component& d, const Component& s, const CloneMap& m) {
                 copyField(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, m);
             },
             [member](const Json& j, LoadContext& ctx) {
                 return parseMember<F, Component>([member](Component& o) -> F& { return static_cast<T&>(o).*member; }, j, ctx);
             }});
        return *this;
    }
    // An operation buttons may call: void() or void(Arg).
    template <class C> TypeBuilder& method(std::string name, void (C::*fn)()) {
        t_->methods.push_back({std::move(name), [fn](Component& c, const Json&, LoadContext*) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class Arg> TypeBuilder& method(std::string name, void (C::*fn)(Arg)) {
        using A = std::remove_cvref_t<Arg>;
        t_->methods.push_back({std::move(name), [fn](Component& c, const Json& arg, LoadContext* ctx) {
                                   A value{};
                                   if (ctx) {
                                       readField(value, arg, *ctx);
                                   } else {
                                       value = arg.get<A>();
                                   }
                                   (static_cast<T&>(c).*fn)(value);
                               }});
        return *this;
    }
    // Takes the fields and operations registered for a base class.
    template <class B> TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        t_->bases.push_back(typeid(B));
        return *this;
    }
    // A field read and written through accessors, for types whose setters must act at once
    // (a collider rebuilding its shape). References need plain fields: they resolve later.
    template <class Get, class Set> TypeBuilder& property(std::string name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        static_assert(!is_ref<V>::value && !is_vector<V>::value, "use field() for references and lists");
        t_->fields.fields.push_back({std::move(name),
                                     [get, set](Component& o, const Json& j, LoadContext& ctx) {
                                         V v = std::invoke(get, static_cast<const T&>(o));
                                         readField(v, j, ctx);
                                         std::invoke(set, static_cast<T&>(o), v);
                                     },
                                     [get, set](Component& d, const Component& s, const CloneMap&) {
                                         std::invoke(set, static_cast<T&>(d), std::invoke(get, static_cast<const T&>(s)));
                                     },
                                     [set](const Json& j, LoadContext& ctx) -> ParsedField<Component> {
                                         // What was there does not matter to a whole value: the setter gets it alone.
                                         if constexpr (readsWhole<V>()) {
                                             V v{};
                                             readField(v, j, ctx);
                                             return [set, v = std::move(v)](Component& o) { std::invoke(set, static_cast<T&>(o), v); };
                                         } else {
                                             return {};
                                         }
                                     }});
        return *this;
    }
    // Applies a shared set of registrations: b.with(addCommonFields<T>).
    // fn(const T&) -> std::string: what is wrong with a loaded component, empty when nothing.
    template <class F> TypeBuilder& check(F fn) {
        t_->check = [fn](const Component& c) { return std::string(fn(static_cast<const T&>(c))); };
        return *this;
    }

    template <class F> TypeBuilder& with(F&& add) {
        add(*this);
        return *this;
    }

private:
    ComponentType* t_;
};

// Registers a component type under its namespaced name ("Tolvan.ZovoDade.Cup"); also findable by "Cup".
template <class T> TypeBuilder<T> registerComponent(std::string fullName) {
    auto& t = ComponentRegistry::global().add(std::move(fullName), typeid(T), [] {
        auto c = std::make_unique<T>();
        c->setHooks(hookMaskOf<T>());
        return c;
    });
    return TypeBuilder<T>(t);
}

}  // namespace engine

#define LOBSHOT_CONCAT_(a, b) a##b
#define LOBSHOT_CONCAT(a, b) LOBSHOT_CONCAT_(a, b)
// In the class's .cpp: LOBSHOT_REGISTER(Cup, "Tolvan.ZovoDade.Cup").field("x", &Cup::x);
#define LOBSHOT_REGISTER(Type, FullName) \
    [[maybe_unused]] static const auto LOBSHOT_CONCAT(lobshotRegistered_, __LINE__) = ::engine::registerComponent<Type>(FullName)
