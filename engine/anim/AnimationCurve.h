#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;

// A curve through keys with Hermite segments; before the first key and after the last it holds
// the end values. Content writes a list of keys: [time, value] pairs make straight segments,
// [time, value, inTangent, outTangent] or {"time", "value", "inTangent", "outTangent"} give slopes.
class AnimationCurve {
public:
    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float value);

    float evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }
    void setKeys(std::vector<Key> keys);

private:
    std::vector<Key> keys_;  // sorted by time
};

void readContentValue(AnimationCurve& dst, const nlohmann::json& j, LoadContext& ctx);

}  // namespace engine
