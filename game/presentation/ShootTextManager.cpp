/*
 * Makes a word object from the template, places it at a random x between two markers and runs it
 * through a chain of tweens. The four Show methods choose the word and the marker pair, and do
 * nothing while endScreenUp is true. ShowWord does the shared work: KeepInside fits the word to
 * the screen before Animate starts. The callbacks that awake puts into the service slots find the
 * manager through inst() when they are called.
 */
#include "game/presentation/ShootTextManager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LevelServices.h"
#include "game/presentation/SoundManager.h"
#include "game/shooting/ShotServices.h"

LOBSHOT_REGISTER(ShootTextManager, "ShootTextManager")
    .field("PositiveWords", &ShootTextManager::PositiveWords)
    .field("RefereePositiveWords", &ShootTextManager::RefereePositiveWords)
    .field("RefereeFailWords", &ShootTextManager::RefereeFailWords)
    .field("RefereeFailWords_NET", &ShootTextManager::RefereeFailWords_NET)
    .field("shakeDuration", &ShootTextManager::shakeDuration)
    .field("moveDuration", &ShootTextManager::moveDuration)
    .field("FadeDuration", &ShootTextManager::FadeDuration)
    .field("shakeStringth", &ShootTextManager::shakeStringth)
    .field("shakeVibro", &ShootTextManager::shakeVibro)
    .field("shakeRandomness", &ShootTextManager::shakeRandomness)
    .field("shakeFadout", &ShootTextManager::shakeFadout)
    .field("TargetObject", &ShootTextManager::TargetObject)
    .field("CrowdTargetPosition_MinX", &ShootTextManager::CrowdTargetPosition_MinX)
    .field("CrowdTargetPosition_MaxX", &ShootTextManager::CrowdTargetPosition_MaxX)
    .field("CenterTargetPosition_MixX", &ShootTextManager::CenterTargetPosition_MixX)
    .field("CenterTargetPosition_MaxX", &ShootTextManager::CenterTargetPosition_MaxX)
    .field("TargetPrefap", &ShootTextManager::TargetPrefap)
    .method("ShowPositiveWords", &ShootTextManager::ShowPositiveWords)
    .method("ShowRefereePositiveWords", &ShootTextManager::ShowRefereePositiveWords)
    .method("ShowRefereeFailWords", &ShootTextManager::ShowRefereeFailWords)
    .method("ShowCustumWords", &ShootTextManager::ShowCustumWords);

namespace {

// No words while an end screen is up.
bool endScreenUp() {
    auto& sound = SoundManager::inst();
    return sound && sound->isGameEnd;
}

std::string upper(std::string s) {
    // The unsigned char parameter keeps bytes above 127 in the range toupper accepts; a negative
    // char would be undefined behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

void withWords(void (*show)(ShootTextManager&)) {
    if (auto& words = ShootTextManager::inst()) show(*words);
}

}  // namespace

void ShootTextManager::awake() {
    // The first manager keeps the slots; a later one leaves them as they are.
    if (inst()) return;
    inst() = this;
    // The level and the shot controllers reach the words through these slots.
    LevelServices::positiveWords() = [] { withWords([](ShootTextManager& m) { m.ShowPositiveWords(); }); };
    // Index 1 is the second entry, so RefereePositiveWords needs at least two words or at()
    // throws.
    LevelServices::refereePositiveWords() = [] { withWords([](ShootTextManager& m) { m.ShowRefereePositiveWords(1); }); };
    LevelServices::netWords() = [] { withWords([](ShootTextManager& m) { m.ShowCustumWords(m.RefereeFailWords_NET); }); };
    ShotServices::refereeFailWords() = [] { withWords([](ShootTextManager& m) { m.ShowRefereeFailWords(); }); };
}

const std::string& ShootTextManager::RandomEntry(const std::vector<std::string>& words) {
    if (words.empty()) throw std::out_of_range("ShootTextManager: a word list is empty");
    return words[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(words.size())))];
}

void ShootTextManager::ShowPositiveWords() {
    if (endScreenUp()) return;
    ShowWord(RandomEntry(PositiveWords), *CenterTargetPosition_MixX, *CenterTargetPosition_MaxX, CenterTargetPosition_MaxX->position().y);
}

void ShootTextManager::ShowRefereePositiveWords(int index) {
    if (endScreenUp()) return;
    ShowWord(RefereePositiveWords.at(static_cast<std::size_t>(index)), *CenterTargetPosition_MixX, *CenterTargetPosition_MaxX,
             CenterTargetPosition_MaxX->position().y);
}

void ShootTextManager::ShowRefereeFailWords() {
    if (endScreenUp()) return;
    ShowWord(RandomEntry(RefereeFailWords), *CrowdTargetPosition_MinX, *CrowdTargetPosition_MaxX, CrowdTargetPosition_MaxX->position().y);
}

void ShootTextManager::ShowCustumWords(const std::string& word) {
    if (endScreenUp()) return;
    // The height comes from the MinX marker here, while the other three Show methods read it from
    // MaxX.
    ShowWord(word, *CrowdTargetPosition_MinX, *CrowdTargetPosition_MaxX, CrowdTargetPosition_MinX->position().y);
}

void ShootTextManager::ShowWord(const std::string& word, const engine::Transform& minX, const engine::Transform& maxX, float height) {
    auto& made = engine().instantiate(TargetPrefap, &transform());
    made.transform().setPosition(transform().position());
    made.transform().setRotation(transform().rotation());
    auto* label = made.getComponent<engine::Text>();
    if (!label) throw std::runtime_error("ShootTextManager: the word template has no Text");
    Target = label;
    // The text must be set before KeepInside, which measures label->text.
    label->setText(upper(word));
    const float x = engine::Random::Range(minX.position().x, maxX.position().x);
    made.transform().setPosition({KeepInside(*label, x), height, 0});
    Animate(*label);
}

float ShootTextManager::WordWidth(const std::string& word, int fontSize) {
    int glyphs = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are skipped: a letter stored as C3 89 counts
    // once, since 0x89 & 0xC0 is 0x80. "NET" at font size 50 gives 3 * 0.8 * 50 = 120 units.
    for (unsigned char c : word) glyphs += (c & 0xC0) != 0x80;  // code points, not bytes
    return static_cast<float>(glyphs) * kGlyphWidth * static_cast<float>(fontSize);
}

// The word's box hugs its text, narrow enough to fit the screen at the top of its pop (a long word
// gets a smaller font), and the word's centre keeps that far from the edges.
float ShootTextManager::KeepInside(engine::Text& label, float x) {
    auto* rect = label.getComponent<engine::RectTransform>();
    // A box without height would mean dividing by zero below, so x goes back unchanged.
    if (!rect || rect->rect().size.y <= 0) return x;
    const float scale = rect->screenRect().size.y / rect->rect().size.y;  // screen pixels per canvas unit
    // A 1080 pixel screen at scale 2 is 540 units wide, which leaves room for (540 - 40) / 1.5 =
    // 333.3 units before the box width is considered.
    const float screen = static_cast<float>(engine().screenWidth()) / scale;
    // The screen at the top of the pop, and the word's own box: on a wide screen the box is the
    // narrower of the two.
    const float room = std::min((screen - 2 * kEdgeMargin) / kPopScale, rect->rect().size.x);
    float width = WordWidth(label.text, label.fontSize);
    if (width > room) {
        // Truncating the size keeps the estimate within room: ten glyphs at size 50 need 400
        // units, so with room 333.3 the size drops to 41 and the width to 328. The size never goes
        // below 1.
        label.fontSize = std::max(1, static_cast<int>(static_cast<float>(label.fontSize) * room / width));
        width = WordWidth(label.text, label.fontSize);
    }
    rect->setSizeDelta({std::min(width, rect->rect().size.x), rect->sizeDelta.y});
    // Half the fully grown word plus the margin, in pixels. A box 328 units wide at scale 2 gives
    // (246 + 20) * 2 = 532, so on 1080 pixels x stays between 532 and 548.
    const float half = (rect->rect().size.x * kPopScale / 2 + kEdgeMargin) * scale;
    const float right = static_cast<float>(engine().screenWidth()) - half;
    // std::clamp needs its lower bound not to exceed the upper one; a word too wide for that is
    // centred instead.
    return half <= right ? std::clamp(x, half, right) : static_cast<float>(engine().screenWidth()) / 2;
}

void ShootTextManager::Animate(engine::Text& word) {
    auto& t = word.transform();
    // ShowWord calls this after KeepInside, so the measuring is done before the scale drops to
    // zero.
    t.setLocalScale(engine::Vec3(0));
    engine::Tween::fade(word, 1, 0.1f);
    // Each word runs its own sequence; a new word does not cut the last one short.
    engine::Ref<engine::Text> ref(word);
    engine::Ref<ShootTextManager> self(*this);
    // Half a second up to kPopScale and half a second back to 1, then the shake, the rise or fall
    // to TargetObject's height and the fade-out start together. With the default durations the
    // whole run takes about 3 s.
    engine::Tween::scale(t, kPopScale, 0.5f).onComplete([ref, self] {
        if (!ref) return;
        engine::Tween::scale(ref->transform(), 1.0f, 0.5f).onComplete([ref, self] {
            // The word or the manager may be gone by now; both are needed, because the durations
            // and the target are read from the manager only at this point.
            if (!ref || !self) return;
            auto& m = *self;
            engine::Tween::shakeRotation(ref->transform(), m.shakeDuration, m.shakeStringth, m.shakeVibro, m.shakeRandomness,
                                         m.shakeFadout);
            engine::Tween::moveY(ref->transform(), m.TargetObject->position().y, m.moveDuration);
            engine::Tween::fade(*ref, 0, m.FadeDuration);
        });
    });
}
