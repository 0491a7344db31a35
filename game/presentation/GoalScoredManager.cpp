/*
 * Drives the crowd's animators and its cheering sound together. awake registers hooks with
 * LevelServices and UIManager, through which a goal or a won level reaches the shared instance.
 * Both start the same cheer, but only the goal schedules a return to idle, and that return is
 * refused while the win panel shows.
 */
#include "game/presentation/GoalScoredManager.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/LevelServices.h"
#include "game/core/Tags.h"
#include "game/core/UIManager.h"
#include "game/presentation/SoundManager.h"

LOBSHOT_REGISTER(GoalScoredManager, "GoalScoredManager")
    .field("animators", &GoalScoredManager::animators)
    .method("GoalScored_CrowdAnimations_Clapping", &GoalScoredManager::GoalScored_CrowdAnimations_Clapping)
    .method("GoalScored_CrowdAnimations_WinTheLevel", &GoalScoredManager::GoalScored_CrowdAnimations_WinTheLevel)
    .method("GoalScored_CrowdAnimations_Idle", &GoalScoredManager::GoalScored_CrowdAnimations_Idle);

using Tolvan::ZovoDade::UIManager;

void GoalScoredManager::awake() {
    // The first manager to awake keeps the place. The hooks capture nothing and look the instance
    // up when called, so they do nothing while there is none.
    if (!inst()) inst() = this;
    LevelServices::clapping() = [] {
        if (auto crowd = inst()) crowd->GoalScored_CrowdAnimations_Clapping();
    };
    UIManager::crowdLevelWonHook() = [] {
        if (auto crowd = inst()) crowd->GoalScored_CrowdAnimations_WinTheLevel();
    };
}

void GoalScoredManager::start() {
    // Without a list, the stand of the environment on show: one animator moves all its spectators.
    if (!animators.empty()) return;
    // Tagged objects without an Animator are passed over.
    for (auto* stand : engine().findObjectsWithTag(Tags::Crowd))
        if (auto* a = stand->getComponent<engine::Animator>()) animators.emplace_back(a);
}

// Reads the panel's state afresh on each call; a missing UIManager or panel counts as not won.
bool GoalScoredManager::winShown() {
    auto ui = UIManager::inst();
    return ui && ui->gameWinUI && ui->gameWinUI->activeInHierarchy();
}

void GoalScoredManager::cheer() {
    // Animators on hidden objects are skipped, here and on the return to idle.
    for (auto& a : animators)
        if (a && a->gameObject().activeInHierarchy()) a->setBool("GoalScored", true);
    if (auto sound = SoundManager::inst()) sound->PlayCrowdCheerssSound();
}

void GoalScoredManager::GoalScored_CrowdAnimations_Clapping() {
    cheer();
    // Idle is due 4 seconds after the goal; if the win panel has come up by then, that call
    // returns early and the cheer goes on.
    invoke(this, kBackToIdle, &GoalScoredManager::GoalScored_CrowdAnimations_Idle, "GoalScored_CrowdAnimations_Idle");
}

void GoalScoredManager::GoalScored_CrowdAnimations_WinTheLevel() { cheer(); }

void GoalScoredManager::GoalScored_CrowdAnimations_Idle() {
    // A won level keeps the crowd cheering.
    if (winShown()) return;
    for (auto& a : animators)
        if (a && a->gameObject().activeInHierarchy()) a->setBool("GoalScored", false);
    if (auto sound = SoundManager::inst()) sound->StopCrowdCheerssSound();
}

engine::Routine GoalScoredManager::CrowdAnimations_HitReaction(engine::Ref<engine::Animator> animator) {
    if (!animator) co_return;
    animator->setBool("HitReaction", true);
    co_await engine::WaitSeconds{kFlinch};
    // The animator is checked again because it can be destroyed during the wait of 2.5 seconds.
    // Once the level is won the flag stays set.
    if (animator && !winShown()) animator->setBool("HitReaction", false);
}
