#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/HouseAdPoster.h"

namespace engine {

class Engine;
class GameObject;
class Text;
class Button;
class Image;
class RectTransform;

// The house ads on screen: a canvas in front of everything that survives scene loads, with the
// full-screen panel (the ad, a countdown and a close button), the banner strip and the
// debugging screen. Built on first need and redrawn from the network's state every tick.
class HouseAdLayer {
public:
    HouseAdLayer(Engine& engine, std::weak_ptr<HouseAdNetwork> network);
    ~HouseAdLayer();
    HouseAdLayer(const HouseAdLayer&) = delete;
    HouseAdLayer& operator=(const HouseAdLayer&) = delete;

    // The banner strip along the bottom, in canvas units; the game keeps its own elements above it.
    static constexpr float kBannerHeight = 150;

    void sync(const HouseAdNetwork& network);

    GameObject* root() const { return root_.get(); }
    GameObject* panel() const { return panel_.get(); }
    GameObject* banner() const { return banner_.get(); }
    GameObject* debugger() const { return debugger_.get(); }
    Button* closeButton() const { return close_.get(); }
    Button* adButton() const { return ad_.get(); }

private:
    void build();
    void animate(const HouseAdNetwork::Panel& panel);

    Engine& engine_;
    std::weak_ptr<HouseAdNetwork> network_;
    Ref<GameObject> root_, panel_, banner_, debugger_, adCard_;
    HouseAdPoster poster_;
    Ref<Text> countdown_, debugText_;
    Ref<Button> close_, ad_;
    Ref<Image> progress_, closeLook_;
    Ref<RectTransform> adBall_, adShadow_;
    float panelSeconds_ = 0;
    float shownAt_ = -1;  // unscaled time the panel came up; < 0 while hidden
};

}  // namespace engine
