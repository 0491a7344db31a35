#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/ButtonClickEvent.h"

namespace engine {
class Animator;
}

namespace Prizmora {

// The crane's big press button: one press a frame at most, shown pressed for that frame.
class ClawCraneButton : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::ButtonClickEvent onClick;

    void OnPointerDown();
    void onPointerDown(const engine::PointerEvent& e) override;

private:
    engine::Routine Release();
    engine::RoutineHandle back;
};

}  // namespace Prizmora
