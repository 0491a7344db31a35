#include "app/host/EndScreenNavigator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/UIManager.h"

namespace host {

namespace {

// The earliest of `methods` that a press of `b` calls; -1: none of them.
int firstCalled(const engine::Button& b, std::span<const char* const> methods) {
    int best = -1;
    for (const auto& binding : b.onClick.bindings)
        for (int i = 0; i < static_cast<int>(methods.size()); ++i)
            if (binding.method == methods[i] && (best < 0 || i < best)) best = i;
    return best;
}

// How well a button moves the run on from an end screen: lower is better, -1 not at all.
int preference(const engine::Button& b, bool won) {
    static constexpr std::array<const char*, 4> winning = {"Continue", "NextGame", "NextLevel", "SkipLevel_LoadNextLevel"};
    static constexpr std::array<const char*, 7> losing = {"Replay",      "RestartGame",    "RestartGameButton",      "RestartLevel",
                                                          "SkipWithAds", "SkipLevelByAds", "SkipLevel_LoadNextLevel"};
    return won ? firstCalled(b, winning) : firstCalled(b, losing);
}

bool named(const engine::GameObject& g, std::string_view word) {
    std::string n = g.name();
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return n.find(word) != std::string::npos;
}

// The way past something covering the screen (a full-screen ad, the reward wheel): its close
// button, else the buttons that play it out, never the ones that ask for a video; -1: none.
int coverPreference(const engine::Button& b) {
    if (named(b.gameObject(), "close")) return 0;
    static constexpr std::array<const char*, 4> ways = {"LoseIt", "Spin", "Continue", "OnClose"};
    const int way = firstCalled(b, ways);
    return way < 0 ? -1 : way + 1;
}

// The chain from the outermost object down to `t`.
std::vector<const engine::Transform*> lineage(const engine::Transform& t) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* at = &t; at; at = at->parent()) chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Whether a walk down the tree meets `a` before `b` (an object before its children).
bool walkedBefore(const engine::Transform& a, const engine::Transform& b) {
    const auto la = lineage(a), lb = lineage(b);
    std::size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    if (i == la.size() || i == lb.size()) return la.size() < lb.size();
    return la[i]->siblingIndex() < lb[i]->siblingIndex();
}

// The interactable button under `root` that `score` rates best (lowest, not negative), the first
// down the tree among equals; null: none. Asked every frame of an end screen: the engine's list of
// buttons is far shorter than the panel's tree.
template <class Score> engine::Button* bestButton(engine::Engine& e, engine::GameObject& root, Score score) {
    engine::Button* best = nullptr;
    int bestScore = -1;
    for (auto* b : e.findObjectsOfType<engine::Button>()) {
        if (!b->transform().isChildOf(root.transform()) || !b->isInteractable()) continue;
        const int s = score(*b);
        if (s < 0 || (bestScore >= 0 && s > bestScore)) continue;
        if (s == bestScore && (&b->gameObject() == &best->gameObject() || !walkedBefore(b->transform(), best->transform()))) continue;
        best = b, bestScore = s;
    }
    return best;
}

bool inside(const engine::GameObject& g, const engine::GameObject& root) { return g.transform().isChildOf(root.transform()); }

// What a finger on `button` really presses: the button itself, or the way past whatever covers
// it; null while there is none yet (an ad that cannot be closed, a wheel still turning).
engine::Button* reachable(engine::Engine& e, engine::Button& button) {
    auto* rt = button.gameObject().getComponent<engine::RectTransform>();
    if (!rt) return nullptr;
    // pick() lays the whole interface out on its way down; the button's own place is brought up
    // to date by asking for it.
    auto& ui = e.system<engine::UiSystem>();
    engine::Component* front = ui.pick(ui.screenRect(*rt).center());
    if (!front || inside(front->gameObject(), button.gameObject())) return &button;
    // The cover: the outermost object above the front element that does not hold the button.
    engine::Transform* cover = &front->gameObject().transform();
    while (cover->parent() && !inside(button.gameObject(), cover->parent()->gameObject())) cover = cover->parent();
    return bestButton(e, cover->gameObject(), coverPreference);
}

}  // namespace

bool EndScreenNavigator::moveOn(engine::Engine& e, bool won, double now, engine::Vec2& pressAt) {
    auto ui = Tolvan::ZovoDade::UIManager::inst();
    if (!ui) return false;
    engine::GameObject* panel = won ? ui->gameWinUI.get() : ui->gameOverUI.get();
    if (!panel || !panel->activeInHierarchy()) return false;
    if (endSeen_ < 0) endSeen_ = now;
    if (now - lastPress_ < 1.0) return false;
    // The lose screen brings its replay button two seconds after it opens.
    if (!won && now - endSeen_ < 2.5) return false;
    engine::Button* best = bestButton(e, *panel, [won](const engine::Button& b) { return preference(b, won); });
    if (!best) return false;
    engine::Button* press = reachable(e, *best);
    if (!press) return false;
    lastPress_ = now;
    return pressObject(e, press->gameObject().path(), &pressAt);
}

}  // namespace host
