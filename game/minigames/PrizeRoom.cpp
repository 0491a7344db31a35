/*
 * Runs one visit to the prize room, from choosing the machine to leaving for the game scene.
 * RecordVisitIfDue counts visits in the store; awake() reads that count, shows the drum or the
 * crane and hooks both machines to Chosen. Chosen pays and marks the visit as paid, and update()
 * then waits for the machine to finish before it offers the continue button. The paid mark is
 * compared with the visit number, so a reopened room knows whether its prize is gone.
 */
#include "game/minigames/PrizeRoom.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/Consts.h"
#include "game/core/GameStore.h"
#include "game/core/SavedKeys.h"
#include "game/minigames/ClawCrane.h"
#include "game/minigames/Prize.h"
#include "game/minigames/RewardWindow.h"
#include "game/minigames/SlotMachine.h"

LOBSHOT_REGISTER(PrizeRoom, "PrizeRoom")
    .field("drum", &PrizeRoom::drum)
    .field("crane", &PrizeRoom::crane)
    .field("drumStand", &PrizeRoom::drumStand)
    .field("craneCabinet", &PrizeRoom::craneCabinet)
    .field("drumControls", &PrizeRoom::drumControls)
    .field("craneControls", &PrizeRoom::craneControls)
    .field("rewardWindow", &PrizeRoom::rewardWindow)
    .field("continueButton", &PrizeRoom::continueButton)
    .field("caption", &PrizeRoom::caption)
    .field("title", &PrizeRoom::title)
    .field("purse", &PrizeRoom::purse)
    .field("gameScene", &PrizeRoom::gameScene)
    .method("Continue", &PrizeRoom::Continue)
    .check([](const PrizeRoom& r) -> std::string {
        if (!r.drum || !r.crane || !r.drumStand || !r.craneCabinet) return "a prize room needs both machines and their stands";
        if (!r.rewardWindow || !r.continueButton) return "a prize room needs its rewardWindow and continueButton";
        return {};
    });

namespace {
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

bool PrizeRoom::RecordVisitIfDue(engine::Store& s, int number, int every) {
    // PrizeRoomLast stops a replayed level from counting twice. With every = 5, winning level 5
    // records a visit; winning 5 again fails the last test, and level 10 is the next one due.
    if (every <= 0 || number <= 0 || number % every != 0 || number <= s.getInt(SavedKeys::PrizeRoomLast, 0)) return false;
    s.setInt(SavedKeys::PrizeRoomLast, number);
    s.addInt(SavedKeys::PrizeRoomVisits, 1);
    return true;
}

void PrizeRoom::awake() {
    // A second room leaves the first one in charge and sets up nothing of its own.
    if (inst()) return;
    inst() = this;
    visit_ = gameStore().getInt(SavedKeys::PrizeRoomVisits, 0);
    // The drum on odd visits, the crane on even ones; a room opened with no visit due has nothing to win.
    usesDrum_ = visit_ % 2 != 0;
    // Paying visit 3 stores 3, so reopening the room at visit 3 finds it spent, while visit 4 is
    // open again.
    spent_ = visit_ <= 0 || gameStore().getInt(SavedKeys::PrizeRoomPaid, 0) >= visit_;
    show(drumStand, usesDrum_);
    show(drumControls, usesDrum_ && !spent_);
    show(craneCabinet, !usesDrum_);
    show(craneControls, !usesDrum_ && !spent_);
    show(continueButton, spent_);
    engine::guardSilent([&] { title->setText(usesDrum_ ? "Prize drum" : "Claw crane"); });
    showPurse();
    // The callbacks live in the machines, so they hold a Ref and test it before use in case the
    // room is gone by then.
    const engine::Ref<PrizeRoom> self = this;
    drum->onOptionChosen = [self](int index) {
        if (self) self->Chosen(self->drum->options.at(static_cast<std::size_t>(index)).Visuals);
    };
    crane->onOptionChosen = [self](int index) {
        if (self) self->Chosen(self->crane->options.at(static_cast<std::size_t>(index)).Visualization);
    };
}

void PrizeRoom::onDestroy() {
    // A second room that awake() turned away must not clear the instance of the first.
    if (inst().get() == this) inst() = nullptr;
}

void PrizeRoom::showPurse() {
    engine::guardSilent([&] { purse->setText(std::to_string(gameStore().getInt(Consts::AvilableCoins, 0))); });
}

void PrizeRoom::Chosen(const engine::Ref<engine::Transform>& prizeObject) {
    // An empty Ref or an object without a Prize pays nothing, yet the visit still counts as paid
    // below.
    auto* prize = prizeObject ? prizeObject->gameObject().getComponent<Prize>() : nullptr;
    engine::guardSilent([&] { caption->setText(prize ? prize->caption : ""); });
    if (spent_) {
        engine::Debug::log("Prize room: visit " + std::to_string(visit_) + " is paid already");
        return;
    }
    // Set before paying, so a second choice in the same visit stops at the test above.
    spent_ = true;
    {
        // The prize and the mark that this visit is paid land together or not at all.
        auto batch = gameStore().batch();
        if (prize) prize->PayInto(gameStore());
        gameStore().setInt(SavedKeys::PrizeRoomPaid, visit_);
    }
    engine::Debug::log("Prize room: visit " + std::to_string(visit_) + " pays " + (prize ? prize->caption : std::string("nothing")));
    show(drumControls, false);
    show(craneControls, false);
}

bool PrizeRoom::machineBusy() const {
    if (usesDrum_) return drum && drum->engaged();
    // The crane's grab can end while the reveal window is still open, so both have to be over.
    return (crane && crane->grabbing()) || (rewardWindow && rewardWindow->showing());
}

void PrizeRoom::update() {
    if (usesDrum_ && drum && drum->engaged()) show(drumControls, false);  // one shake a visit
    // The button's own active state makes this a one-time step: once it is shown, update() returns
    // here.
    if (!spent_ || machineBusy() || (continueButton && continueButton->activeSelf())) return;
    // Chosen has already paid the coins, but the displayed total changes only now, after the
    // machine has finished.
    showPurse();
    show(continueButton, true);
}

void PrizeRoom::Continue() {
    // Later presses are ignored, so the scene load is requested once.
    if (leaving_) return;
    leaving_ = true;
    engine().scenes().loadScene(gameScene);
}
