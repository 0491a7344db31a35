#pragma once
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/presentation/CrowdPark.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// On the object holding a stand's tiers (its children, front to back, boxes): seats spectators on
// the tiers and moves all of them from the stand's one animator, so an idle crowd costs a fidget
// or two per frame rather than a component per spectator. A seat holds one instance of
// `spectator`, its origin on the tier's top; its parts "Figure", "Figure/Head" and "Figure/Arms"
// are what moves. The spectators hang on a row of the CrowdPark placed over the stand, shown
// and hidden with it, and go back to the park with it: the next stand seats them again.
class CrowdStand : public engine::Component {
public:
    engine::Prefab spectator;
    int firstTier = 1;         // the tiers in front of it are the front row's footrest
    float space = 0.8f;        // between two seats of a row; every other row is set off by half
    float span = 12.8f;        // the seats of a row lie within half of this of the centre line
    float backOffset = 0.05f;  // from the tier's middle, so the knees end at its front edge
    float randomPos = 0.08f;   // sideways jitter of a seat
    float fill = 0.75f;        // share of the seats taken
    std::vector<engine::MaterialPtr> shirts, skins, hairs, trousers;
    float fidgetEvery = 0.35f;  // seconds between two idle spectators starting to look about

    struct Seat {
        engine::Ref<engine::Transform> figure, head, arms;
        engine::Vec3 figureAt{0}, armsAt{0}, armsScale{1};
        float phase = 0;
        float cosPhase = 1, sinPhase = 0;  // so a frame of cheering needs no sine per spectator
        bool claps = false;                // clappers clap, the others jump and wave
    };
    const std::vector<Seat>& seats() const { return seats_; }
    engine::Animator& crowdAnimator() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    struct Fidget {
        std::size_t seat;
        float age;
    };
    void seatRow(const engine::Transform& tier, int row);
    void seat(const engine::Vec3& at);
    engine::GameObject& nextSpectator(const engine::Vec3& at);
    void show(bool on);
    // A spectator's parts, as its template names them; absent ones are left as they are.
    struct Parts {
        engine::Transform* figure = nullptr;
        engine::Transform *head = nullptr, *arms = nullptr, *hair = nullptr, *lap = nullptr, *shins = nullptr;
    };
    void dress(const Parts& parts) const;
    void celebrate(float time);
    void fidget(float dt);
    void rest();

    std::vector<Seat> seats_;
    std::vector<Fidget> fidgets_;
    engine::Ref<engine::Animator> animator_;
    CrowdPark::Row* row_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> spectators_;  // on a seat, in seating order
    std::size_t taken_ = 0;                                    // of the row's spectators
    bool hidden_ = false;
    float sinceFidget_ = 0;
    float time_ = 0;
    bool celebrating_ = false;
};
