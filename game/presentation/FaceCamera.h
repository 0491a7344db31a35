#pragma once
#include "engine/core/Component.h"

// Keeps a label in the world readable: its forward axis points away from the main camera, as the
// camera itself looks.
class FaceCamera : public engine::Component {
public:
    void update() override;
};
