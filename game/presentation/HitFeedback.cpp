/*
 * Registers itself as the handler of LevelServices::targetHit while it lives. Each report plays
 * the cue named by its kind, and the kind "cup" also spawns a puff that is removed after
 * `puffSeconds`.
 */
#include "game/presentation/HitFeedback.h"

#include <cstring>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/LevelServices.h"
#include "game/presentation/SoundCues.h"

LOBSHOT_REGISTER(HitFeedback, "HitFeedback")
    .field("puffTemplate", &HitFeedback::puffTemplate)
    .field("puffSeconds", &HitFeedback::puffSeconds);

void HitFeedback::awake() {
    engine::Ref<HitFeedback> self(this);
    // Holds a Ref rather than a bare pointer, so a report that outlasts the component is ignored.
    LevelServices::targetHit() = [self](engine::GameObject& target, const char* kind) {
        if (self) self->hit(target, kind);
    };
}

void HitFeedback::onDestroy() { LevelServices::targetHit() = nullptr; }

void HitFeedback::hit(engine::GameObject& target, const char* kind) {
    SoundCues::play(kind);
    if (std::strcmp(kind, "cup") != 0 || puffTemplate.empty()) return;
    // Made without the cup as its parent, so it does not vanish along with it.
    auto& puff = engine().instantiate(puffTemplate);
    puff.transform().setPosition(target.transform().position() + engine::Vec3(0, 0.45f, 0));
    engine().destroy(puff, puffSeconds);
}
