/*
 * Seats a random crowd and later makes it react. awake turns the saved match number into the odds
 * of an empty seat, and start uses them, so awake has to run first. start walks the rows and calls
 * seat for the places that the draw fills; seat creates the figure, dresses it and keeps its
 * animator in anims_. Cheer and Disbelief reach the crowd through that list alone, by way of
 * react.
 */
#include "game/presentation/VisitorSpawner.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/core/SavedKeys.h"
#include "game/modes/match/CharacterModel.h"
#include "game/presentation/Visitor.h"

LOBSHOT_REGISTER(VisitorSpawner, "VisitorSpawner")
    .field("visitor", &VisitorSpawner::visitor)
    .field("rows", &VisitorSpawner::rows)
    .field("numRow", &VisitorSpawner::numRow)
    .field("space", &VisitorSpawner::space)
    .field("randomPos", &VisitorSpawner::randomPos)
    .field("rotation", &VisitorSpawner::rotation)
    .field("kidSize", &VisitorSpawner::kidSize)
    .field("visitorChanceMin", &VisitorSpawner::visitorChanceMin)
    .field("visitorChanceMax", &VisitorSpawner::visitorChanceMax)
    .field("kidOffset", &VisitorSpawner::kidOffset)
    .field("pants", &VisitorSpawner::pants)
    .field("shirts", &VisitorSpawner::shirts)
    .field("skinTones", &VisitorSpawner::skinTones)
    .field("shoes", &VisitorSpawner::shoes)
    .field("hats", &VisitorSpawner::hats)
    .method("Cheer", &VisitorSpawner::Cheer)
    .method("Disbelief", &VisitorSpawner::Disbelief);

namespace {
// Returns a pointer into the given vector, or null when it is empty, so the result must not
// outlive a change to that vector. The upper bound of the integer Range is exclusive, which keeps
// the index below size.
template <class T> const T* pick(const std::vector<T>& from) {
    if (from.empty()) return nullptr;
    return &from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}
// An empty list gives a null material, so a slot left unfilled in the content does not stop the
// seating.
engine::MaterialPtr pickMaterial(const std::vector<engine::MaterialPtr>& from) {
    const auto* m = pick(from);
    return m ? *m : nullptr;
}
}  // namespace

void VisitorSpawner::awake() {
    // One seat in two empty in a tournament's first match, one in four in the second, one in six in the third.
    visitorChance_ = engine().store().getInt(SavedKeys::TournamentMatchNumber, 0) * 2 + 2;
}

// Uses the same row lengths as start. With numRow 10, three rows offer 10 + 9 + 10 = 29 seats.
int VisitorSpawner::seats() const {
    int n = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) n += i % 2 == 0 ? numRow : numRow - 1;
    return n;
}

void VisitorSpawner::start() {
    if (!visitor) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A missing row still uses up its index, so the rows after it keep their own length.
        if (!rows[i]) continue;
        const int inRow = i % 2 == 0 ? numRow : numRow - 1;
        for (int j = 0; j < inRow; ++j) {
            // A chance at or below 1 (a hand-edited store) still leaves the stands to chance.
            if (engine::Random::Range(0, std::max(2, visitorChance_)) == 0) continue;
            seat(*rows[i], j);
        }
    }
}

// Half of the figures become kids: placed kidOffset higher and scaled down at the end.
void VisitorSpawner::seat(engine::Transform& row, int j) {
    const bool kid = engine::Random::Range(0, 2) == 0;
    // Seats run from the row's position towards negative x in world space, whatever way the row is
    // turned. With space 0.8 and randomPos 0.1, seat 3 lands between 2.3 and 2.5 units along.
    engine::Vec3 at = row.position() + engine::Vec3(-space * static_cast<float>(j) + engine::Random::Range(-randomPos, randomPos), 0, 0);
    if (kid) at.y += kidOffset;
    auto& made = engine().instantiate(visitor, at, engine::quatFromEuler(rotation), &row);
    auto* figure = made.getComponent<Visitor>();
    if (figure) {
        if (figure->anim) {
            // The draw gives 0 to 4. The differing speeds here and on the eyes keep neighbours
            // from moving in step.
            figure->anim->setInteger("Type", engine::Random::Range(0, 5));
            figure->anim->speed = engine::Random::Range(0.75f, 1.2f);
            // Only figures with an animator are listed, so seated() counts these and react reaches
            // no others.
            anims_.push_back(figure->anim);
        }
        if (figure->eyes) figure->eyes->speed = engine::Random::Range(0.85f, 1.15f);
        figure->dress(pickMaterial(pants), pickMaterial(shirts), pickMaterial(skinTones), pickMaterial(shoes));
        if (figure->hat) {
            std::vector<engine::Ref<engine::Renderer>> parts;
            for (auto* r : figure->hat->getComponentsInChildren<engine::Renderer>(true)) parts.emplace_back(r);
            CharacterModel::paint(parts, pickMaterial(hats));
            // One figure in three wears its hat. The hat is painted first either way, so one that
            // is switched on later already has its material.
            figure->hat->setActive(engine::Random::Range(0, 3) == 0);
        }
    }
    // Multiplies the scale the figure already has instead of replacing it, so a prefab's own size
    // still counts.
    if (kid) made.transform().setLocalScale(made.transform().localScale() * kidSize);
}

// Each animator draws its own mood, so the crowd does not act as one. The mood is set before the
// trigger so that it is in place when the reaction starts. Animators that no longer exist are
// skipped.
void VisitorSpawner::react(const char* type, const char* trigger) {
    static constexpr float kMoods[] = {0.0f, 0.5f, 1.0f};
    for (auto& a : anims_) {
        if (!a) continue;
        a->setFloat(type, kMoods[engine::Random::Range(0, 3)]);
        a->setTrigger(trigger);
    }
}

void VisitorSpawner::Cheer() { react("CheeringType", "Cheer"); }

void VisitorSpawner::Disbelief() { react("SadType", "Sad"); }
