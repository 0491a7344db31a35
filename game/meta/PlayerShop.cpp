/*
 * Runs the shop as a row of dressed mannequins with a camera that glides to the one being looked
 * at. start builds the row, takes the stored choice as the current look and places the camera;
 * after that update moves the camera and watches for swipes. current_ is the shared state:
 * ChangeCharacter moves it, UpdateLabels derives the camera target, texts and buttons from it, and
 * Unlock and Select act on it. Diamonds, the chosen look and the unlocked looks live in the game
 * store.
 */
#include "game/meta/PlayerShop.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/core/GameStore.h"
#include "game/core/SavedKeys.h"
#include "game/meta/ModifyOutfit.h"
#include "game/meta/Resources.h"
#include "game/modes/match/CharacterModel.h"
#include "game/modes/match/CharacterMotion.h"

LOBSHOT_REGISTER(PlayerShop, "PlayerShop")
    .field("characters", &PlayerShop::characters)
    .field("idle", &PlayerShop::idle)
    .field("nameLabel", &PlayerShop::nameLabel)
    .field("dist", &PlayerShop::dist)
    .field("maxDragTime", &PlayerShop::maxDragTime)
    .field("dragDistance", &PlayerShop::dragDistance)
    .field("cameraHolder", &PlayerShop::cameraHolder)
    .field("transitionSpeed", &PlayerShop::transitionSpeed)
    .field("diamonds", &PlayerShop::diamonds)
    .field("rightButton", &PlayerShop::rightButton)
    .field("leftButton", &PlayerShop::leftButton)
    .field("unlockButton", &PlayerShop::unlockButton)
    .field("priceLabel", &PlayerShop::priceLabel)
    .field("selectButton", &PlayerShop::selectButton)
    .method("ChangeCharacter", &PlayerShop::ChangeCharacter)
    .method("Unlock", &PlayerShop::Unlock)
    .method("Select", &PlayerShop::Select)
    .method("Back", &PlayerShop::Back);

namespace {
// One store entry per look, where the value 1 means unlocked; owned reads it and Unlock writes it.
std::string unlockedKey(int look) { return SavedKeys::Unlocked + std::to_string(look); }
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void PlayerShop::awake() {
    // start comes later and reads the flag, so without the model no mannequins are tried and the
    // row stays empty.
    if (Resources::exists(Resources::kPlayerModel)) return;
    modelMissing_ = true;
    engine::Debug::logWarning("No player prefab in resources");
}

void PlayerShop::start() {
    if (!modelMissing_) makeMannequins();
    // A stored choice past the looks there are (fewer outfits than before) shows the last one.
    current_ = std::clamp(gameStore().getInt(SavedKeys::Player, 0), 0, std::max(0, mannequinCount_ - 1));
    // Must come before the camera is placed, because it sets camTarget_. The camera then starts at
    // the chosen look instead of gliding there from elsewhere.
    UpdateLabels();
    if (cameraHolder) cameraHolder->setPosition(camTarget_);
    UpdateDiamondsLabel();
}

// Looks stand along the x axis, dist apart: at 2.5, look 3 is at x 7.5.
engine::Vec3 PlayerShop::spot(int look) const { return engine::Vec3(1, 0, 0) * (static_cast<float>(look) * dist); }

void PlayerShop::makeMannequins() {
    // The row ends at the first number without a loadable outfit, so a mannequin's index is also
    // its look number.
    for (int n = 0;; ++n) {
        auto outfit = Outfit::Load(Outfit::PlayerName(n));
        if (!outfit) break;
        auto* mannequin = Resources::instantiate(Resources::kPlayerModel, spot(n), engine::Quat(1, 0, 0, 0));
        if (!mannequin) break;
        standStill(*mannequin);
        // The outfit has to be set before SetOutfit, which does nothing without one. If the
        // component already dressed itself on waking, this look replaces that one.
        if (auto* dress = mannequin->getComponent<ModifyOutfit>()) {
            dress->outfit = std::move(outfit);
            dress->SetOutfit(false);
        }
        mannequins_.emplace_back(mannequin);
    }
    mannequinCount_ = static_cast<int>(mannequins_.size());
    if (mannequinCount_ == 0) engine::Debug::logWarning("No player outfits in resources");
}

void PlayerShop::standStill(engine::GameObject& mannequin) const {
    // The model may carry a court's player control; a mannequin keeps only what makes it look.
    for (const auto& c : mannequin.components()) {
        const bool look = dynamic_cast<engine::Animator*>(c.get()) || dynamic_cast<CharacterMotion*>(c.get()) ||
                          dynamic_cast<CharacterModel*>(c.get()) || dynamic_cast<ModifyOutfit*>(c.get());
        // Components are switched off, not removed.
        if (!look) c->setEnabled(false);
    }
    // A model without that state is left in whatever its animator plays.
    if (auto* anim = mannequin.getComponent<engine::Animator>(); anim && anim->findState(idle)) anim->play(idle);
    for (auto* p : mannequin.getComponentsInChildren<engine::ParticleSystem>(true)) p->stop(true, true);
}

// The first kFreeLooks looks, 0 to 3, need no store entry.
bool PlayerShop::owned(int look) const { return look < kFreeLooks || gameStore().getInt(unlockedKey(look), 0) == 1; }

void PlayerShop::UpdateLabels() {
    camTarget_ = spot(current_);
    if (current_ >= 0 && current_ < static_cast<int>(characters.size())) {
        const auto& c = characters[static_cast<std::size_t>(current_)];
        if (nameLabel) nameLabel->setText(c.name);
        if (priceLabel) priceLabel->setText(std::to_string(c.price));
    }
    // With an empty row neither unlock nor select is offered, as there is nothing to buy or wear.
    const bool locked = mannequinCount_ > 0 && !owned(current_);
    show(unlockButton, locked);
    show(selectButton, mannequinCount_ > 0 && !locked);
    // The arrows vanish at the ends: with 6 mannequins, look 0 has no left one and look 5 no right
    // one.
    show(leftButton, current_ > 0);
    show(rightButton, current_ < mannequinCount_ - 1);
}

void PlayerShop::UpdateDiamondsLabel() {
    if (diamonds) diamonds->setText(std::to_string(gameStore().getInt(SavedKeys::Diamonds, 0)));
}

void PlayerShop::update() {
    if (cameraHolder) {
        const engine::Vec3 from = cameraHolder->position();
        const engine::Vec3 to = camTarget_ - from;
        const float step = transitionSpeed * engine::Time::deltaTime();
        const float left = glm::length(to);
        // Moves at constant speed and lands exactly on the target. With a step of 1 and 2.5 left,
        // it covers 0.4 of the way. Arriving is tested first, which also keeps a distance of zero
        // from being a divisor while time runs or stands still.
        cameraHolder->setPosition(left <= step ? camTarget_ : from + to * (step / left));
    }
    swipe();
}

void PlayerShop::swipe() {
    auto& in = engine().input();
    const float x = in.mousePosition().x;
    // The start of a touch only records place and time; the distance is judged on later frames.
    if (in.touchCount() > 0 && in.getTouch(0).phase == engine::TouchPhase::Began) {
        startPos_ = x;
        startTime_ = engine::Time::time();
        canSwitch_ = true;
        return;
    }
    // canSwitch_ is cleared once a drag has been used or took too long, so one drag changes the
    // look at most once.
    if (!in.getMouseButton(0) || !canSwitch_) return;
    if (engine::Time::time() - startTime_ > maxDragTime) {
        canSwitch_ = false;  // a slow drag looks at the model, it does not walk the row
        return;
    }
    if (std::abs(startPos_ - x) <= dragDistance) return;
    // With a dragDistance of 100, going from x 500 to 390 counts as left and shows the next look,
    // while going to 400 is not yet enough.
    ChangeCharacter(x < startPos_);
    canSwitch_ = false;
}

void PlayerShop::ChangeCharacter(bool left) {
    // A swipe to the left brings the next look in from the right.
    const int next = current_ + (left ? 1 : -1);
    // The ends of the row do not wrap round, and an empty row refuses every move.
    if (next < 0 || next >= mannequinCount_) return;
    current_ = next;
    UpdateLabels();
}

void PlayerShop::Unlock() {
    if (mannequinCount_ == 0 || owned(current_)) return;          // a second press or a free look costs nothing
    if (current_ >= static_cast<int>(characters.size())) return;  // no price, not for sale
    const int price = characters[static_cast<std::size_t>(current_)].price;
    const int purse = gameStore().getInt(SavedKeys::Diamonds, 0);
    // A purse equal to the price is enough and ends at 0.
    if (purse < price) return;
    {
        auto batch = gameStore().batch();  // paid and owned together, or neither
        gameStore().setInt(SavedKeys::Diamonds, purse - price);
        gameStore().setInt(unlockedKey(current_), 1);
        // Buying a look also makes it the one worn, without a press on select.
        gameStore().setInt(SavedKeys::Player, current_);
    }
    // After the purchase owned gives true, so this swaps the unlock button for the select button.
    UpdateLabels();
    UpdateDiamondsLabel();
}

void PlayerShop::Select() {
    // A locked look is only worn once it is paid for.
    if (mannequinCount_ > 0 && owned(current_)) gameStore().setInt(SavedKeys::Player, current_);
    // The scene is left even when the look is locked; the stored choice then stays as it was.
    engine().scenes().loadScene(0);
}

void PlayerShop::Back() { engine().scenes().loadScene(0); }
