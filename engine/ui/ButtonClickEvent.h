#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// One click binding from content: call `method` (with `arg` when given) on `target`'s component
// named `component`, or on the first of its components that has such an operation.
struct ButtonBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Json arg;
};

// What a button does when clicked: the bindings from content, then the listeners added in code.
class ButtonClickEvent {
public:
    std::vector<ButtonBinding> bindings;

    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    // Runs every binding and listener; one that fails is logged and the rest still run.
    void invoke(const std::string& owner) const;

private:
    void call(const ButtonBinding& b, std::size_t index, const std::string& owner) const;
    std::vector<std::function<void()>> listeners_;
};

// Content form: "onClick": [{"target": "@Path", "component": "Type", "method": "Name", "arg": value}].
void readField(ButtonClickEvent& dst, const Json& j, LoadContext& ctx);
// Clones take the bindings (references remapped), not the code listeners.
void copyField(ButtonClickEvent& dst, const ButtonClickEvent& src, const CloneMap& map);

}  // namespace engine
