#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/Component.h"

namespace engine {

// A small state machine from content: named states, each with an optional procedural clip, and
// transitions on parameters (bool, trigger, int, float) or on the state's end.
class Animator : public Component {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float value = 0;  // the starting value
    };
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalized time of the state; also used when there are no conditions
    };
    struct State {
        std::string name;
        AnimClip clip;
        float speed = 1;
        std::vector<Transition> transitions;
    };

    // Parameters. Setting one that content did not declare creates it.
    void setBool(std::string_view name, bool value) { set(name, ParameterType::Bool, value ? 1.0f : 0.0f); }
    bool getBool(std::string_view name) const { return get(name) != 0; }
    void setTrigger(std::string_view name) { set(name, ParameterType::Trigger, 1); }
    void resetTrigger(std::string_view name) { set(name, ParameterType::Trigger, 0); }
    void setInteger(std::string_view name, int value) { set(name, ParameterType::Int, static_cast<float>(value)); }
    int getInteger(std::string_view name) const { return static_cast<int>(get(name)); }
    void setFloat(std::string_view name, float value) { set(name, ParameterType::Float, value); }
    float getFloat(std::string_view name) const { return get(name); }
    bool hasParameter(std::string_view name) const;

    // States.
    void play(const std::string& stateName, float normalizedTime = 0);
    const std::string& currentState() const { return current_; }
    bool isInState(std::string_view name) const { return current_ == name; }
    float normalizedTime() const;
    float stateTime() const { return stateTime_; }
    const State* findState(std::string_view name) const;
    // Advances by dt seconds: time, transitions, then the pose. update() calls it each frame.
    void advance(float dt);

    // Content.
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;
    std::string defaultState;  // empty: the first state
    float speed = 1;
    bool unscaledTime = false;

    void awake() override;
    void onEnable() override;
    void update() override;

private:
    struct Value {
        ParameterType type;
        float value;
    };
    void set(std::string_view name, ParameterType type, float value);
    float get(std::string_view name) const;
    void reset();
    void enter(const std::string& name, float seconds);
    bool holds(const Transition& t, float normalized) const;
    bool tryTransitions(const std::vector<Transition>& list, bool skipSelf);
    void applyPose();
    const State* state() const;

    std::unordered_map<std::string, Value> values_;
    std::string current_;
    int stateIndex_ = -1;  // an index, so game code may grow the state list
    float stateTime_ = 0;
    AnimClip::Pose applied_;
    Vec3 scaleBase_{1};
    bool enabledOnce_ = false;
};

}  // namespace engine
