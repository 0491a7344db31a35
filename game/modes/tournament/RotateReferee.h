#pragma once
#include "engine/core/Component.h"

namespace RallexAsset {

// The umpire's chair turns to follow the ball in play.
class RotateReferee : public engine::Component {
public:
    void update() override;
};

}  // namespace RallexAsset
