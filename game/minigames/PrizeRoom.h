#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Store;
class Text;
}  // namespace engine

namespace Prizmora {
class ClawCrane;
class RewardWindow;
class SlotMachine;
}  // namespace Prizmora

// The room between levels with one prize machine in it, the drum and the crane taking turns.
// One prize a visit: it is paid into the store the moment the machine picks it, so closing the
// window early, leaving mid-drop or coming back after a restart cannot pay it twice or lose it.
class PrizeRoom : public engine::Component {
public:
    engine::Ref<Prizmora::SlotMachine> drum;
    engine::Ref<Prizmora::ClawCrane> crane;
    engine::Ref<engine::GameObject> drumStand, craneCabinet;
    engine::Ref<engine::GameObject> drumControls, craneControls;
    engine::Ref<Prizmora::RewardWindow> rewardWindow;
    engine::Ref<engine::GameObject> continueButton;
    engine::Ref<engine::Text> caption, title, purse;
    std::string gameScene = "Game";
    LOBSHOT_STATIC(engine::Ref<PrizeRoom>, inst)

    // After winning the level `number`: true (and the visit recorded) when the room is due.
    static bool RecordVisitIfDue(engine::Store& store, int number, int every);

    void awake() override;
    void onDestroy() override;
    void update() override;

    void Continue();

    bool usesDrum() const { return usesDrum_; }
    bool spent() const { return spent_; }

private:
    void Chosen(const engine::Ref<engine::Transform>& prizeObject);
    bool machineBusy() const;
    void showPurse();

    int visit_ = 0;
    bool usesDrum_ = true;
    bool spent_ = false;
    bool leaving_ = false;
};
