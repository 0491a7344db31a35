#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace window {

// Esc goes back in the game; two presses within a second quit. The first shows, for that second,
// a line saying so, in front of everything.
class QuitHint {
public:
    static constexpr double kWindow = 1.0;  // seconds between the two presses
    static constexpr const char* kText = "Press Esc again to quit";

    explicit QuitHint(engine::Engine& engine) : engine_(engine) {}
    ~QuitHint();
    QuitHint(const QuitHint&) = delete;
    QuitHint& operator=(const QuitHint&) = delete;

    // An Esc at `now` (seconds on any steady clock); true when it is the second one in time.
    bool escape(double now);
    // Takes the line away once its second is over.
    void update(double now);
    // The line while it shows, else null.
    engine::GameObject* shown() const;

private:
    void show(bool on);

    engine::Engine& engine_;
    engine::Ref<engine::GameObject> root_;
    double last_ = -1e9;
};

}  // namespace window
