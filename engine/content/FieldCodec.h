#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/LoadContext.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

using Json = nlohmann::json;

// What a clone made of each object and component of the original. Filled while the copies are
// made, sorted once, then looked up by address while fields are copied: a few dozen entries per
// clone do not need a node each.
class CloneMap {
public:
    using Entry = std::pair<const Object*, Object*>;
    void reserve(std::size_t n) { entries_.reserve(n); }
    void add(const Object* original, Object* copy) { entries_.emplace_back(original, copy); }
    void seal() { std::sort(entries_.begin(), entries_.end()); }
    // end() when the original is not part of the cloned tree.
    const Entry* find(const Object* original) const {
        const auto it =
            std::lower_bound(entries_.begin(), entries_.end(), original, [](const Entry& e, const Object* o) { return e.first < o; });
        return it != entries_.end() && it->first == original ? &*it : end();
    }
    const Entry* end() const { return nullptr; }

private:
    std::vector<Entry> entries_;
};

// Names for enumerations in content; numbers are accepted too.
template <class E> std::vector<std::pair<std::string, int>>& enumNames() {
    static std::vector<std::pair<std::string, int>> names;
    return names;
}
// Set for flag sets, whose numbers may combine the named bits.
template <class E> bool& enumIsFlags() {
    static bool flags = false;
    return flags;
}
template <class E> void registerEnum(std::vector<std::pair<std::string, int>> names) { enumNames<E>() = std::move(names); }
template <class E> void registerFlags(std::vector<std::pair<std::string, int>> names) {
    enumNames<E>() = std::move(names);
    enumIsFlags<E>() = true;
}
// Whether a number is one of the enumeration's values (or, for flags, a mix of its bits).
template <class E> bool enumHasValue(int n) {
    const auto& names = enumNames<E>();
    if (names.empty()) return true;  // nothing registered to check against
    if (enumIsFlags<E>()) {
        int bits = 0;
        for (const auto& e : names) bits |= e.second;
        return (n & ~bits) == 0;
    }
    return std::any_of(names.begin(), names.end(), [n](const auto& e) { return e.second == n; });
}

// Lower bound of a numeric record field: .field("balls", &Level::balls, AtLeast{0}).
template <class T> struct AtLeast { T value; };

// A value read from content once, set again on every build of the same entry.
template <class T> using ParsedField = std::function<void(T&)>;

// Fields of plain structs used inside components (catalogue records and the like).
template <class Owner> struct FieldSet {
    struct Field {
        std::string name;
        std::function<void(Owner&, const Json&, LoadContext&)> read;
        std::function<void(Owner&, const Owner&, const CloneMap&)> copy;
        // Reads the value for later builds to set; empty when it must be read on every build
        // (references resolve per build). The same errors as read, met in the same order.
        std::function<ParsedField<Owner>(const Json&, LoadContext&)> parse;
    };
    std::vector<Field> fields;
    template <class F> void add(std::string name, F Owner::*member);
    template <class F> void add(std::string name, F Owner::*member, AtLeast<F> least);
    const Field* find(const std::string& name) const {
        for (auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};
template <class T> FieldSet<T>& structFields() {
    static FieldSet<T> set;
    return set;
}
template <class T> struct StructBuilder {
    template <class F> StructBuilder& field(std::string name, F T::*member) {
        structFields<T>().add(std::move(name), member);
        return *this;
    }
    template <class F> StructBuilder& field(std::string name, F T::*member, AtLeast<F> least) {
        structFields<T>().add(std::move(name), member, least);
        return *this;
    }
};
template <class T> StructBuilder<T> registerStruct() { return {}; }

template <class T> struct is_ref : std::false_type {};
template <class T> struct is_ref<Ref<T>> : std::true_type {};
template <class T> struct is_vector : std::false_type {};
template <class T, class A> struct is_vector<std::vector<T, A>> : std::true_type {};

std::string jsonTypeName(const Json& j);
Color parseColor(const Json& j, LoadContext& ctx);
[[noreturn]] void failOutOfRange(const Json& j, LoadContext& ctx, const std::string& lo, const std::string& hi);

// A whole number that fits T; larger ones are errors, never cut to fewer bits.
template <class T> T readWhole(const Json& j, LoadContext& ctx) {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                             : (std::is_signed_v<T> || j.get<std::int64_t>() >= 0) &&
                                                   (!std::is_signed_v<T> || (j.get<std::int64_t>() >= static_cast<std::int64_t>(lo) &&
                                                                             j.get<std::int64_t>() <= static_cast<std::int64_t>(hi)));
    if (!fits) failOutOfRange(j, ctx, std::to_string(lo), std::to_string(hi));
    return j.get<T>();
}

// A number that fits T (a float field refuses 1e300 rather than turning it into infinity).
template <class T> T readReal(const Json& j, LoadContext& ctx) {
    const double v = j.get<double>();
    if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max()))
        failOutOfRange(j, ctx, std::to_string(std::numeric_limits<T>::lowest()), std::to_string(std::numeric_limits<T>::max()));
    return static_cast<T>(v);
}

// Finds the component of a registered type name on an object (for "@path#Type").
Component* componentByTypeName(GameObject& g, const std::string& typeName);
// The load error for a bare type name that two registered types answer to, naming both.
std::string ambiguityProblem(const std::string& typeName);
// Why a reference's object has no component of the named type (empty name: the field's type).
std::string missingComponentProblem(const std::string& typeName);

inline void expectJson(bool ok, const char* what, const Json& j, LoadContext& ctx) {
    if (!ok) ctx.fail(std::string("expected ") + what + ", found " + jsonTypeName(j));
}

template <class T> const typename FieldSet<T>::Field& structField(const std::string& key, LoadContext& ctx) {
    const auto* f = structFields<T>().find(key);
    if (!f) ctx.fail("unknown field '" + key + "'");
    return *f;
}

template <class T> void readField(T& dst, const Json& j, LoadContext& ctx) {
    auto expect = [&](bool ok, const char* what) { expectJson(ok, what, j, ctx); };
    if constexpr (std::is_same_v<T, bool>) {
        expect(j.is_boolean() || j.is_number_integer(), "true or false");
        dst = j.is_boolean() ? j.get<bool>() : j != 0;
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) {
            const int n = readWhole<int>(j, ctx);
            if (!enumHasValue<T>(n)) ctx.fail("no value " + std::to_string(n) + " in this enumeration");
            dst = static_cast<T>(n);
            return;
        }
        expect(j.is_string(), "an enumeration name or number");
        for (auto& [n, v] : enumNames<T>())
            if (n == j.get<std::string>()) {
                dst = static_cast<T>(v);
                return;
            }
        ctx.fail("unknown value '" + j.get<std::string>() + "'");
    } else if constexpr (std::is_integral_v<T>) {
        expect(j.is_number_integer(), "a whole number");
        dst = readWhole<T>(j, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        expect(j.is_number(), "a number");
        dst = readReal<T>(j, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        expect(j.is_string(), "a text");
        dst = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        constexpr int n = T::length();
        expect(j.is_array() && static_cast<int>(j.size()) == n && std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); }),
               n == 2   ? "[x, y]"
               : n == 3 ? "[x, y, z]"
                        : "[x, y, z, w]");
        for (int i = 0; i < n; ++i) dst[i] = readReal<float>(j[i], ctx);
    } else if constexpr (std::is_same_v<T, Quat>) {
        Vec3 e;
        readField(e, j, ctx);
        dst = quatFromEuler(e);
    } else if constexpr (std::is_same_v<T, Color>) {
        dst = parseColor(j, ctx);
    } else if constexpr (std::is_same_v<T, Prefab>) {
        if (j.is_null()) {
            dst = {};
            return;
        }
        expect(j.is_string(), "a template path");
        dst.path = j.get<std::string>();
        ctx.checkTemplate(dst.path);
    } else if constexpr (is_ref<T>::value) {
        using Target = std::remove_pointer_t<decltype(dst.unsafeRaw())>;
        if (j.is_null()) {
            dst.reset();
            return;
        }
        expect(j.is_string() && j.template get_ref<const std::string&>().starts_with('@'), "a reference \"@Path/To/Object\"");
        T* slot = &dst;
        ctx.deferRef(j, [slot](GameObject& g, std::string_view typeName) -> std::string {
            if constexpr (std::is_same_v<Target, GameObject>) {
                *slot = Ref<GameObject>(&g);
                return {};
            } else {
                Target* found = nullptr;
                if (!typeName.empty()) {
                    found = dynamic_cast<Target*>(componentByTypeName(g, std::string(typeName)));
                } else {
                    found = g.getComponent<Target>();
                }
                if (!found) return missingComponentProblem(std::string(typeName));
                *slot = Ref<Target>(found);
                return {};
            }
        });
    } else if constexpr (is_vector<T>::value) {
        expect(j.is_array(), "a list");
        dst.clear();
        dst.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(ctx, i);
            readField(dst[i], j[i], ctx);
        }
    } else if constexpr (requires { readContentValue(dst, j, ctx); }) {
        // Types that bring their own codec, found next to the type (materials and the like).
        readContentValue(dst, j, ctx);
    } else {
        static_assert(std::is_class_v<T>, "no content codec for this field type");
        expect(j.is_object(), "an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            LoadContext::Scope s(ctx, LoadContext::Key{it.key()});
            structField<T>(it.key(), ctx).read(dst, it.value(), ctx);
        }
    }
}

// Whether a read sets the whole value from its text alone: nothing merged into what was there,
// nothing to resolve later. Such a value is read once and copied on each build.
template <class T> constexpr bool readsWhole() {
    if constexpr (is_vector<T>::value) {
        return readsWhole<typename T::value_type>();
    } else {
        return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> ||
               std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> || std::is_same_v<T, Color> ||
               std::is_same_v<T, Prefab>;
    }
}

template <class T> ParsedField<T> parseField(const Json& j, LoadContext& ctx);

// Reads a member once; the result sets it on an owner, reaching it through member(owner).
template <class F, class Owner, class Member> ParsedField<Owner> parseMember(Member member, const Json& j, LoadContext& ctx) {
    if constexpr (readsWhole<F>()) {
        F v{};
        readField(v, j, ctx);
        return [member, v = std::move(v)](Owner& o) { member(o) = v; };
    } else {
        auto parsed = parseField<F>(j, ctx);
        if (!parsed) return {};
        return [member, parsed = std::move(parsed)](Owner& o) { parsed(member(o)); };
    }
}

// For a codec that sets the whole value from its text: read once, copied on each build.
template <class T> ParsedField<T> parseWholeContentValue(const Json& j, LoadContext& ctx) {
    T v{};
    readContentValue(v, j, ctx);
    return [v = std::move(v)](T& dst) { dst = v; };
}

// Types with their own codec are read once when they also bring
// ParsedField<T> parseContentValue(const Json&, LoadContext&, const T*).
template <class T> ParsedField<T> parseField(const Json& j, LoadContext& ctx) {
    if constexpr (readsWhole<T>()) {
        return parseMember<T, T>([](T& v) -> T& { return v; }, j, ctx);
    } else if constexpr (is_ref<T>::value) {
        return {};
    } else if constexpr (is_vector<T>::value) {
        using E = typename T::value_type;
        expectJson(j.is_array(), "a list", j, ctx);
        std::vector<ParsedField<E>> each;
        each.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(ctx, i);
            each.push_back(parseField<E>(j[i], ctx));
            if (!each.back()) return {};
        }
        return [each = std::move(each)](T& dst) {
            dst.clear();
            dst.resize(each.size());
            for (std::size_t i = 0; i < each.size(); ++i) each[i](dst[i]);
        };
    } else if constexpr (requires { parseContentValue(j, ctx, static_cast<const T*>(nullptr)); }) {
        return parseContentValue(j, ctx, static_cast<const T*>(nullptr));
    } else if constexpr (requires(T & dst) { readContentValue(dst, j, ctx); }) {
        return {};
    } else {
        // A type with no registered fields reads itself (its own readField): on every build.
        if (structFields<T>().fields.empty()) return {};
        // A record's keys are set one by one onto what is there, as a read merges them.
        expectJson(j.is_object(), "an object", j, ctx);
        std::vector<ParsedField<T>> keys;
        for (auto it = j.begin(); it != j.end(); ++it) {
            LoadContext::Scope s(ctx, LoadContext::Key{it.key()});
            const auto& f = structField<T>(it.key(), ctx);
            keys.push_back(f.parse ? f.parse(it.value(), ctx) : ParsedField<T>{});
            if (!keys.back()) return {};
        }
        return [keys = std::move(keys)](T& dst) {
            for (const auto& k : keys) k(dst);
        };
    }
}

template <class T> void copyField(T& dst, const T& src, const CloneMap& map) {
    if constexpr (is_ref<T>::value) {
        using Target = std::remove_pointer_t<decltype(src.unsafeRaw())>;
        auto* p = src.get();
        auto it = p ? map.find(static_cast<const Object*>(p)) : map.end();
        dst = it == map.end() ? src : T(dynamic_cast<Target*>(it->second));
    } else if constexpr (is_vector<T>::value) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) copyField(dst[i], src[i], map);
    } else if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, Prefab> && !std::is_same_v<T, Color> &&
                         !std::is_same_v<T, Vec2> && !std::is_same_v<T, Vec3> && !std::is_same_v<T, Vec4> && !std::is_same_v<T, Quat>) {
        dst = src;
        for (auto& f : structFields<T>().fields) f.copy(dst, src, map);
    } else {
        dst = src;
    }
}

template <class Owner> template <class F> void FieldSet<Owner>::add(std::string name, F Owner::*member) {
    fields.push_back({std::move(name), [member](Owner& o, const Json& j, LoadContext& ctx) { readField(o.*member, j, ctx); },
                      [member](Owner& d, const Owner& s, const CloneMap& m) { copyField(d.*member, s.*member, m); },
                      [member](const Json& j, LoadContext& ctx) {
                          return parseMember<F, Owner>([member](Owner& o) -> F& { return o.*member; }, j, ctx);
                      }});
}

template <class Owner> template <class F> void FieldSet<Owner>::add(std::string name, F Owner::*member, AtLeast<F> least) {
    static_assert(std::is_arithmetic_v<F>, "bounds are for numbers");
    auto bounded = [least](const Json& j, LoadContext& ctx) {
        F v{};
        readField(v, j, ctx);
        if (v < least.value) ctx.fail("must be at least " + std::to_string(least.value) + ", found " + j.dump());
        return v;
    };
    fields.push_back({std::move(name), [member, bounded](Owner& o, const Json& j, LoadContext& ctx) { o.*member = bounded(j, ctx); },
                      [member](Owner& d, const Owner& s, const CloneMap& m) { copyField(d.*member, s.*member, m); },
                      [member, bounded](const Json& j, LoadContext& ctx) -> ParsedField<Owner> {
                          return [member, v = bounded(j, ctx)](Owner& o) { o.*member = v; };
                      }});
}

}  // namespace engine
