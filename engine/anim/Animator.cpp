/*
 * Runs a state machine whose states move the object through clips. Each update adds scaled time to
 * the current state, fires at most one transition, then samples the clip and applies its
 * difference from the last applied pose. Parameters set by game code wait in values_ until
 * transitions test them there. Because applied_ remembers what the clip has contributed, changing
 * state or resetting takes the old motion off the object again.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// The initializer runs during static initialization to register the names content uses. The
// numbers follow the declaration order of the enums, so inserting an enumerator in the middle
// means changing its table too.
[[maybe_unused]] const bool animatorTypesNamed = [] {
    registerEnum<AnimClip::Kind>({{"None", 0},
                                  {"ScalePulse", 1},
                                  {"Spin", 2},
                                  {"Swing", 3},
                                  {"Bob", 4},
                                  {"Shake", 5},
                                  {"ScaleTo", 6},
                                  {"MoveTo", 7},
                                  {"RotateTo", 8}});
    registerEnum<Animator::ParameterType>({{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    registerEnum<Animator::ConditionMode>({{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    registerStruct<AnimClip>()
        .field("kind", &AnimClip::kind)
        .field("amount", &AnimClip::amount)
        .field("from", &AnimClip::from)
        .field("to", &AnimClip::to)
        .field("duration", &AnimClip::duration)
        .field("loop", &AnimClip::loop);
    registerStruct<Animator::Parameter>()
        .field("name", &Animator::Parameter::name)
        .field("type", &Animator::Parameter::type)
        .field("value", &Animator::Parameter::value);
    registerStruct<Animator::Condition>()
        .field("parameter", &Animator::Condition::parameter)
        .field("mode", &Animator::Condition::mode)
        .field("threshold", &Animator::Condition::threshold);
    registerStruct<Animator::Transition>()
        .field("to", &Animator::Transition::to)
        .field("conditions", &Animator::Transition::conditions)
        .field("hasExitTime", &Animator::Transition::hasExitTime)
        .field("exitTime", &Animator::Transition::exitTime);
    registerStruct<Animator::State>()
        .field("name", &Animator::State::name)
        .field("clip", &Animator::State::clip)
        .field("speed", &Animator::State::speed)
        .field("transitions", &Animator::State::transitions);
    return true;
}();
constexpr float kEps = 1e-6f;
}  // namespace

LOBSHOT_REGISTER(Animator, "Animator")
    .field("parameters", &Animator::parameters)
    .field("states", &Animator::states)
    .field("anyStateTransitions", &Animator::anyStateTransitions)
    .field("defaultState", &Animator::defaultState)
    .field("speed", &Animator::speed)
    .field("unscaledTime", &Animator::unscaledTime);

void Animator::awake() { reset(); }

// The first enabling only sets the flag, since awake has done the reset; parameters set between
// the two survive.
void Animator::onEnable() {
    // Switched back on, it starts over from its default state, as a freshly built one would.
    if (enabledOnce_) reset();
    enabledOnce_ = true;
}

// Drops parameters that were only created by a setter and puts declared ones back to their
// starting values. applied_ is deliberately left alone: applyPose needs it to remove the previous
// clip's motion.
void Animator::reset() {
    values_.clear();
    for (const auto& p : parameters) values_[p.name] = {p.type, p.value};
    const std::string first = !defaultState.empty() ? defaultState : states.empty() ? std::string() : states.front().name;
    enter(first, 0);
    applyPose();
}

bool Animator::hasParameter(std::string_view name) const { return values_.contains(std::string(name)); }

// An existing parameter keeps its type and only changes value, so setBool on a declared trigger
// still leaves a trigger that a transition uses up.
void Animator::set(std::string_view name, ParameterType type, float value) {
    auto [it, fresh] = values_.try_emplace(std::string(name), Value{type, value});
    if (!fresh) it->second.value = value;
}

// An unknown name reads as 0, so an IfNot condition on it holds and an If does not.
float Animator::get(std::string_view name) const {
    auto it = values_.find(std::string(name));
    return it == values_.end() ? 0.0f : it->second.value;
}

const Animator::State* Animator::findState(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// The bounds check gives null when no state was found or the list has shrunk below the index.
const Animator::State* Animator::state() const {
    return stateIndex_ >= 0 && stateIndex_ < static_cast<int>(states.size()) ? &states[stateIndex_] : nullptr;
}

// The name is kept even when no such state exists; the index is then -1 and applyPose falls back
// to the neutral pose.
void Animator::enter(const std::string& name, float seconds) {
    current_ = name;
    const State* s = findState(name);
    stateIndex_ = s ? static_cast<int>(s - states.data()) : -1;
    stateTime_ = seconds;
}

// Jumps without testing transitions or using up triggers, and restarts the state if it is already
// current. An unknown name leaves the current state running. With a 4 second clip, a
// normalizedTime of 0.5 starts at 2 seconds.
void Animator::play(const std::string& stateName, float normalizedTime) {
    const State* s = findState(stateName);
    if (!s) {
        engine().log().warning("Animator: no state '" + stateName + "' on " + gameObject().name());
        return;
    }
    enter(stateName, normalizedTime * s->clip.duration);
    applyPose();
}

// Keeps growing past 1, looping or not: 3 seconds into a 2 second clip is 1.5. Exit times above 1
// can therefore wait for several rounds.
float Animator::normalizedTime() const {
    const State* s = state();
    if (!s || s->clip.duration <= 0) return 0;
    return stateTime_ / s->clip.duration;
}

// All conditions must hold together. A transition without conditions waits for its exit time even
// if hasExitTime is off, or it would fire at once; kEps forgives rounding in the summed frame
// times.
bool Animator::holds(const Transition& t, float normalized) const {
    const bool timed = t.hasExitTime || t.conditions.empty();
    if (timed && normalized + kEps < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        const float v = get(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = std::abs(v - c.threshold) < kEps;
                break;
            case ConditionMode::NotEqual:
                ok = std::abs(v - c.threshold) >= kEps;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// The first transition in the list that holds and leads to a known state wins, so order is
// priority. Triggers of transitions that did not hold stay set for a later frame.
bool Animator::tryTransitions(const std::vector<Transition>& list, bool skipSelf) {
    const float n = normalizedTime();
    for (const auto& t : list) {
        // Without this, an any-state transition whose bool stays true would restart its own target
        // on every update.
        if (skipSelf && t.to == current_) continue;
        if (!holds(t, n)) continue;
        // A trigger is used up by the transition it fired.
        for (const auto& c : t.conditions)
            if (auto it = values_.find(c.parameter); it != values_.end() && it->second.type == ParameterType::Trigger) it->second.value = 0;
        if (!findState(t.to)) {
            engine().log().warning("Animator: no state '" + t.to + "' on " + gameObject().name());
            continue;
        }
        enter(t.to, 0);
        return true;
    }
    return false;
}

// Time moves first so exit times see this frame, and any-state transitions go before the state's
// own. The pose comes last, so a newly entered state shows its first pose in the same frame.
void Animator::advance(float dt) {
    if (const State* s = state()) stateTime_ += dt * speed * s->speed;
    if (!tryTransitions(anyStateTransitions, true))
        if (const State* s = state()) tryTransitions(s->transitions, false);
    applyPose();
}

void Animator::update() { advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::applyPose() {
    const State* s = state();
    const AnimClip::Pose next = s ? s->clip.sample(stateTime_) : AnimClip::Pose{};
    auto& t = transform();
    // Only the change since the last pose: whatever else moves the object keeps its say.
    if (next.offset != applied_.offset) t.setLocalPosition(t.localPosition() + (next.offset - applied_.offset));
    // With the local rotation at base * applied, the inverse cancels the old clip turn and leaves
    // base * next. This order matters because rotations don't commute.
    if (next.euler != applied_.euler)
        t.setLocalRotation(t.localRotation() * glm::inverse(quatFromEuler(applied_.euler)) * quatFromEuler(next.euler));
    if (next.scale != applied_.scale) {
        const Vec3 old = applied_.scale;
        // Dividing out the old factor finds the object's own scale: local 2 at factor 1 going to
        // 1.5 gives base 2 and local 3. After a factor of 0 that can't be recovered, so the base
        // remembered from before is used.
        if (std::abs(old.x) > kEps && std::abs(old.y) > kEps && std::abs(old.z) > kEps) scaleBase_ = t.localScale() / old;
        t.setLocalScale(scaleBase_ * next.scale);
    } else if (std::abs(next.scale.x) > kEps && std::abs(next.scale.y) > kEps && std::abs(next.scale.z) > kEps) {
        // While the factor holds still, the base is refreshed, so a scale set by other code is
        // kept: local 2 at factor 0.5 makes the base 4.
        scaleBase_ = t.localScale() / next.scale;
    }
    applied_ = next;
}

}  // namespace engine
