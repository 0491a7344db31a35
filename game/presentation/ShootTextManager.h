#pragma once
#include <string>
#include <vector>

#include "engine/content/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The words that pop up over the court after a shot: praise, the referee's calls and "NET".
class ShootTextManager : public engine::Component {
public:
    std::vector<std::string> PositiveWords;
    std::vector<std::string> RefereePositiveWords;
    std::vector<std::string> RefereeFailWords;
    std::string RefereeFailWords_NET = "NET";
    float shakeDuration = 2;
    float moveDuration = 2;
    float FadeDuration = 2;
    float shakeStringth = 90;
    int shakeVibro = 10;
    float shakeRandomness = 90;
    bool shakeFadout = true;
    engine::Ref<engine::Transform> TargetObject;
    engine::Ref<engine::Transform> CrowdTargetPosition_MinX;
    engine::Ref<engine::Transform> CrowdTargetPosition_MaxX;
    engine::Ref<engine::Transform> CenterTargetPosition_MixX;
    engine::Ref<engine::Transform> CenterTargetPosition_MaxX;
    engine::Prefab TargetPrefap;

private:
    engine::Ref<engine::Text> Target;

public:
    LOBSHOT_STATIC(engine::Ref<ShootTextManager>, inst)

    void awake() override;

    void ShowPositiveWords();
    void ShowRefereePositiveWords(int index);
    void ShowRefereeFailWords();
    void ShowCustumWords(const std::string& word);

    // The word shown last; absent before the first.
    engine::Text* LastWord() const { return Target.get(); }

    // How far a word grows when it pops up, and the room it keeps from the screen's edges.
    static constexpr float kPopScale = 1.5f;
    static constexpr float kEdgeMargin = 20;  // canvas units
    // An upper bound of a capitals word's width in canvas units: every glyph as wide as this part
    // of the font size (the widest capitals of the font reach it, most stay well below).
    static constexpr float kGlyphWidth = 0.8f;
    static float WordWidth(const std::string& word, int fontSize);

private:
    void ShowWord(const std::string& word, const engine::Transform& minX, const engine::Transform& maxX, float height);
    void Animate(engine::Text& word);
    float KeepInside(engine::Text& label, float x);
    static const std::string& RandomEntry(const std::vector<std::string>& words);
};
