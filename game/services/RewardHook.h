#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// One game operation a rewarded video pays through. Its owner binds the live instance when it
// registers itself, so the reward dispatch needs no compile-time link to the owner's class.
template <class... Args> class RewardHook {
public:
    explicit RewardHook(std::string label) : label_(std::move(label)) {}

    // op is a member function of T or anything callable as op(T&, Args...).
    template <class T, class Op> void bind(T& target, Op op) {
        engine::Ref<T> ref(target);
        alive_ = [ref] { return static_cast<bool>(ref); };
        call_ = [ref, op](Args... args) { std::invoke(op, ref.checked(), args...); };
    }
    void unbind() { alive_ = nullptr, call_ = nullptr; }

    // Some instance bound itself in this run.
    bool wired() const { return static_cast<bool>(call_); }
    // The bound instance still exists.
    bool targetAlive() const { return alive_ && alive_(); }
    // Throws engine::MissingReference when the bound instance is gone.
    void operator()(Args... args) const { call_(args...); }
    const std::string& label() const { return label_; }

private:
    std::string label_;
    std::function<bool()> alive_;
    std::function<void(Args...)> call_;
};
