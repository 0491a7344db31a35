/*
 * A button's click bindings are loaded, copied and run here. Loading checks each operation once
 * its target object is known, and a press looks up the target and component again, since either
 * may have gone by then. A press runs the bindings in list order and then the listeners added in
 * code, each guarded so that one failure does not stop the rest.
 */
#include "engine/ui/ButtonClickEvent.h"

#include <exception>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Without a current engine there is no log and the message is dropped.
void report(const std::string& text) {
    if (Engine::hasCurrent()) Engine::current().log().error(text);
}
}  // namespace

// The index only serves to name the binding in messages, counted from 0.
void ButtonClickEvent::call(const ButtonBinding& b, std::size_t index, const std::string& owner) const {
    const std::string where = "Button '" + owner + "' onClick[" + std::to_string(index) + "]";
    GameObject* target = b.target.get();
    if (!target) {
        report(where + ": the target is missing");
        return;
    }
    try {
        // A named component is the only one tried. Without a name, the components are tried in
        // order and the first that has the operation ends the search, so later ones with the same
        // operation do not run.
        if (!b.component.empty()) {
            Component* c = componentByTypeName(*target, b.component);
            if (!c) {
                report(where + ": '" + target->name() + "' has no " + b.component);
                return;
            }
            if (!ContentLoader::callMethod(*c, b.method, b.arg))
                report(where + ": " + b.component + " has no operation '" + b.method + "'");
            return;
        }
        // Copy the list: the operation may add components.
        std::vector<Component*> comps;
        for (auto& c : target->components()) comps.push_back(c.get());
        for (Component* c : comps)
            if (ContentLoader::callMethod(*c, b.method, b.arg)) return;
        report(where + ": no component of '" + target->name() + "' has the operation '" + b.method + "'");
    } catch (...) {
        // The exception stops here, so invoke() carries on with the next binding.
        if (Engine::hasCurrent())
            CallbackGuard::report(Engine::current().log(), owner, "button onClick[" + std::to_string(index) + "] " + b.method);
    }
}

void ButtonClickEvent::invoke(const std::string& owner) const {
    // Copies: a click may rewire the button it came from.
    const auto bindings = this->bindings;
    // The listeners are copied for the same reason: one that adds or removes listeners would
    // otherwise disturb the loop over them.
    const auto listeners = listeners_;
    for (std::size_t i = 0; i < bindings.size(); ++i) call(bindings[i], i, owner);
    for (auto& fn : listeners) {
        if (Engine::hasCurrent()) {
            CallbackGuard::run(Engine::current().log(), owner, "button listener", fn);
        } else {
            guardSilent(fn);
        }
    }
}

namespace {
// Asks the registered type and runs nothing; a component without a registered type counts as
// having no operations.
bool hasOperation(const Component& c, const std::string& method) {
    const ComponentType* t = ComponentRegistry::global().typeOf(c);
    return t && t->findMethod(method);
}

// Checked when the file loads, so a misspelt operation fails there and not at the first press.
std::string checkBinding(const ButtonBinding& b, GameObject& g) {
    // An empty result means the binding is fine; otherwise it is the problem text. The lookup
    // follows the same two paths as call(), so a change to one belongs in the other.
    if (!b.component.empty()) {
        Component* c = componentByTypeName(g, b.component);
        if (!c) return "has no " + b.component;
        if (!hasOperation(*c, b.method)) return "has no operation '" + b.method + "' on its " + b.component;
        return {};
    }
    for (auto& c : g.components())
        if (hasOperation(*c, b.method)) return {};
    return "has no component with the operation '" + b.method + "'";
}
}  // namespace

void readField(ButtonClickEvent& dst, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list of click bindings, found " + jsonTypeName(j));
    // Sized first: the deferred target references point into the list.
    dst.bindings.clear();
    dst.bindings.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(ctx, i);
        const Json& e = j[i];
        if (!e.is_object()) ctx.fail("expected a click binding object, found " + jsonTypeName(e));
        ButtonBinding& b = dst.bindings[i];
        for (auto it = e.begin(); it != e.end(); ++it) {
            LoadContext::Scope f(ctx, LoadContext::Key{it.key()});
            if (it.key() == "target") {
                const Json& t = it.value();
                // rfind from position 0 can match only the first character, so this tests the
                // prefix: "@Menu/Play" passes and "Menu/@Play" does not. Only the form is checked
                // here; the object is looked up through deferRef below.
                if (!t.is_string() || t.get<std::string>().rfind('@', 0) != 0)
                    ctx.fail("expected a reference \"@Path/To/Object\", found " + jsonTypeName(t));
            } else if (it.key() == "component") {
                readField(b.component, it.value(), ctx);
            } else if (it.key() == "method") {
                readField(b.method, it.value(), ctx);
            } else if (it.key() == "arg") {
                // Kept as raw JSON and handed to the operation at each press.
                b.arg = it.value();
            } else {
                // Unknown keys are refused, so a misspelt "arg" is not silently ignored.
                ctx.fail("unknown field '" + it.key() + "'");
            }
        }
        // Checked after the loop because the keys may come in any order.
        if (b.method.empty()) ctx.fail("a click binding needs a \"method\"");
        if (!e.contains("target")) ctx.fail("a click binding needs a \"target\"");
        LoadContext::Scope f(ctx, "target");
        // The deferred check reads component and method through this pointer, so the list must not
        // be resized between here and the moment the reference is resolved.
        ButtonBinding* slot = &b;
        ctx.deferRef(e["target"], [slot](GameObject& g, std::string_view) -> std::string {
            // The target is stored only when the check passes; otherwise the problem text goes
            // back to the loader.
            if (std::string problem = checkBinding(*slot, g); !problem.empty()) return problem;
            slot->target = Ref<GameObject>(&g);
            return {};
        });
    }
}

// Only the target goes through the clone map; the other fields are plain copies. Listeners added
// in code are not copied, so a cloned button starts with just its bindings.
void copyField(ButtonClickEvent& dst, const ButtonClickEvent& src, const CloneMap& map) {
    dst.bindings.resize(src.bindings.size());
    for (std::size_t i = 0; i < src.bindings.size(); ++i) {
        const ButtonBinding& s = src.bindings[i];
        ButtonBinding& d = dst.bindings[i];
        copyField(d.target, s.target, map);
        d.component = s.component;
        d.method = s.method;
        d.arg = s.arg;
    }
}

}  // namespace engine
