/*
 * Tracks which wheel segment the pointer picks. Trigger entries overwrite RewardedCoin while the
 * wheel turns, then Settle replaces that guess by distance, and Prize turns the chosen segment's
 * name into coins.
 */
#include "game/rewards/SpinArrowCollider.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Tags.h"

LOBSHOT_REGISTER(SpinArrowCollider, "SpinArrowCollider").field("RewardedCoin", &SpinArrowCollider::RewardedCoin);

void SpinArrowCollider::onTriggerEnter2D(engine::Collider2D& other) { Touch(other.gameObject()); }

void SpinArrowCollider::Touch(engine::GameObject& other) {
    if (other.compareTag(Tags::SpinCoin)) RewardedCoin = &other;
}

void SpinArrowCollider::Settle(const std::vector<engine::GameObject*>& segments) {
    const engine::Vec3 tip = transform().position();
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    // Null entries and other tags are skipped, and the strict comparison keeps the earlier of two
    // equally near segments.
    for (auto* segment : segments) {
        if (!segment || !segment->compareTag(Tags::SpinCoin)) continue;
        const float d = glm::distance(segment->transform().position(), tip);
        if (d < best) best = d, nearest = segment;
    }
    if (nearest) RewardedCoin = nearest;
}

int SpinArrowCollider::Prize(const engine::GameObject& segment) {
    const std::string& name = segment.name();
    int value = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, value);
    // from_chars has to consume the whole name: "50" gives 50, while "50x", " 50" and a number too
    // large for int throw.
    if (name.empty() || ec != std::errc() || ptr != end)
        throw std::invalid_argument("the wheel segment '" + name + "' is not named by a whole number of coins");
    return value;
}
