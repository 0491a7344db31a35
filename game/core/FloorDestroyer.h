#pragma once
#include "engine/core/Component.h"

// A trap under the court: whatever ball falls in is removed two seconds later.
class FloorDestroyer : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void Remove(engine::Collider& other);
};
