#pragma once
#include <array>
#include <functional>

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class GameObject;
class Image;
class RectTransform;

// The interstitial's own look, apart from the video card: a poster for another of our games. Its
// headline breathes, light turns behind a pyramid of cups, a ball drops into the top cup again
// and again, the stars light up in turn, the play button beats, and a ring round the close button
// fills while the close is held back.
class HouseAdPoster {
public:
    // Inside the full-screen panel, before its countdown and close button; hidden until shown.
    void build(Engine& e, GameObject& panel, std::function<void()> onPress);
    void show(bool on);
    // One frame of motion: seconds since it came up, and how much of the wait to close is over (0..1).
    void animate(float seconds, float waited, bool closable);
    GameObject* root() const { return root_.get(); }

    static constexpr float kDropSeconds = 1.8f;  // one ball into the cups and the pause after it

private:
    void animateDrop(float seconds);

    Ref<GameObject> root_;
    Ref<RectTransform> title_, rays_, ball_, topCup_, play_;
    std::array<Ref<Image>, 5> stars_;
    Ref<Image> ring_;
};

}  // namespace engine
