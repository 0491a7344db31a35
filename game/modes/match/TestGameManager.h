#pragma once
#include "game/modes/match/RallyReferee.h"

namespace RallexAsset {

// The referee of a match level: serves every ball, keeps the score and the bonus count, pays the
// diamonds and dresses the court. The level's win and loss are the player's and opponent's to call.
class TestGameManager : public RallyReferee {
public:
    using ColorScheme = RallexAsset::ColorScheme;
    LOBSHOT_STATIC(engine::Ref<TestGameManager>, inst)

    void awake() override;
    void start() override;

    void Home();

protected:
    engine::Routine Done(bool won) override;

private:
    void skipBrokenLevel(const std::string& missing);
};

}  // namespace RallexAsset
