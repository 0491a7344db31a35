#pragma once
#include "engine/core/Component.h"

namespace RallexAsset {

// A trigger of the match court that decides a point when a ball in play reaches it: the net
// (`net`), or the ground behind a player.
class MatchCourtZone : public engine::Component {
public:
    bool net = false;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace RallexAsset
