/*
 * Colours the stars of the panel each time it is enabled. awake must run first, because it saves
 * the original colours that onEnable gives back to earned stars.
 */
#include "game/presentation/WinStars.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/core/BallManager.h"
#include "game/core/LevelManager.h"

LOBSHOT_REGISTER(WinStars, "WinStars").field("stars", &WinStars::stars).field("unearned", &WinStars::unearned);

// With 5 balls given and 3 targets, 2 left means 3 used and three stars, 1 left means 4 used and
// two stars, and 0 left gives one. A target count below 1 is taken as 1.
int WinStars::earned(int given, int left, int targets) {
    const int used = given - left;
    if (used <= std::max(targets, 1)) return 3;
    return left > 0 ? 2 : 1;
}

void WinStars::awake() {
    // A missing star still gets an entry, which keeps both lists matched by index.
    for (auto& s : stars) earnedColors_.push_back(s ? s->color : engine::Color::white());
}

void WinStars::onEnable() {
    using Tolvan::ZovoDade::BallManager;
    using Tolvan::ZovoDade::LevelManager;
    auto balls = BallManager::inst();
    auto levels = LevelManager::inst();
    // All three stars stay lit when a manager or the level's catalogue entry cannot be found.
    int count = 3;
    if (balls && levels) {
        const auto& catalogue = levels->levels;
        const int id = LevelManager::currentLevel();
        const auto it = std::find_if(catalogue.begin(), catalogue.end(), [id](const auto& l) { return l.id == id; });
        if (it != catalogue.end()) count = earned(it->balls, balls->ballCounter, levels->StartingLevelCubs);
    }
    for (std::size_t i = 0; i < stars.size() && i < earnedColors_.size(); ++i)
        if (stars[i]) stars[i]->color = static_cast<int>(i) < count ? earnedColors_[i] : unearned;
}
