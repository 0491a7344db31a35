/*
 * Keeps one level set-up reachable through a static reference and steps the ball counter round the
 * colours in use. Callers go through active(), which gives null unless the level is
 * multi-coloured.
 */
#include "game/core/SetUpLoadedLevel.h"

#include "engine/content/ComponentRegistry.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(SetUpLoadedLevel, "SetUpLoadedLevel")
    .field("MultiColoredLevel", &SetUpLoadedLevel::MultiColoredLevel)
    .field("NumberofColoredMat", &SetUpLoadedLevel::NumberofColoredMat)
    .field("MaxLevelInLevel", &SetUpLoadedLevel::MaxLevelInLevel)
    .field("ColoredMaterials", &SetUpLoadedLevel::ColoredMaterials)
    .field("GoalBaskets", &SetUpLoadedLevel::GoalBaskets)
    .field("BallsUsed", &SetUpLoadedLevel::BallsUsed)
    .field("DestroyedTags", &SetUpLoadedLevel::DestroyedTags)
    .field("IsBallFlags", &SetUpLoadedLevel::IsBallFlags)
    .field("MeshBallFlags", &SetUpLoadedLevel::MeshBallFlags);

void SetUpLoadedLevel::awake() {
    // A level instantiated after a reload replaces the one of the old scene, which is gone.
    if (!inst()) inst() = this;
}

void SetUpLoadedLevel::IncreaseUsedBall() {
    // With MaxLevelInLevel at 3 the counter runs 0, 1, 2, 0. The check keeps zero out of the
    // modulo, where it would be undefined.
    if (MaxLevelInLevel > 0) usedBallInMulticoloredLevels = (usedBallInMulticoloredLevels + 1) % MaxLevelInLevel;
}

SetUpLoadedLevel* SetUpLoadedLevel::active() {
    auto* s = inst().get();
    if (!s || !s->MultiColoredLevel) return nullptr;
    return engine::Engine::current().findWithTag(Tags::MultiColoredLevel) ? s : nullptr;
}
