#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace RallexAsset {

// A trigger of the match court that decides a point when a ball in play reaches it: the net
// (`net`), or the ground behind a player.
class RallyReferee;

class MatchCourtZone : public engine::Component {
public:
    bool net = false;
    engine::Ref<RallyReferee> manager;  // none: the match level's referee

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace RallexAsset
