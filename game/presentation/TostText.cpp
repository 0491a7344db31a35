/*
 * Moves the label upward at movespeed units per second, but only once ShowAndChangeScore has
 * filled in both numbers and placed it.
 */
#include "game/presentation/TostText.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/WorldText.h"

LOBSHOT_REGISTER(TostText, "TostText")
    .base<Lifetime>()
    .field("movespeed", &TostText::movespeed)
    .field("CurrentScore", &TostText::CurrentScore)
    .field("TotalBaskets", &TostText::TotalBaskets);

void TostText::update() {
    if (ismoved) transform().translate({0, movespeed * engine::Time::deltaTime(), 0});
}

void TostText::ShowAndChangeScore(engine::Transform& parent, int current_score, int total_score) {
    ismoved = true;
    CurrentScore->text = std::to_string(current_score);
    TotalBaskets->text = std::to_string(total_score);
    // The parent only lends its local position; this call does not attach the label to it.
    transform().setLocalPosition(parent.localPosition());
}
