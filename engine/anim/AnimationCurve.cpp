/*
 * Keeps curve keys sorted by time and blends between the two around a given time with cubic
 * Hermite weights. Keys from code and from content both end up in setKeys, whose ordering
 * evaluate's binary search relies on. The content reader also fills in slopes for keys that give
 * none.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

#include "engine/content/FieldCodec.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) { setKeys(std::move(keys)); }

void AnimationCurve::setKeys(std::vector<Key> keys) {
    // A stable sort keeps keys of equal time in the order given, which decides the values on
    // either side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time have no slope to divide out, so it becomes 0.
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) { return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}}); }

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above leave a time strictly between the first and last key, so hi has a key
    // before it. Where inner keys share a time, the search passes all of them, and the last one's
    // value holds from that time on.
    const auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *hi;
    const Key& a = *(hi - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are per unit of time, so dt scales them to the segment. For linear(0, 0, 2, 10) at
    // time 1, s is 0.5 and the slopes are 5: 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void readContentValue(AnimationCurve& dst, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.empty()) ctx.fail("expected a list of curve keys, found " + jsonTypeName(j));
    std::vector<AnimationCurve::Key> keys;
    std::vector<bool> sloped;
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::Scope s(ctx, i);
        const Json& k = j[i];
        AnimationCurve::Key key;
        bool hasSlopes = false;
        auto num = [&](const Json& v) {
            if (!v.is_number()) ctx.fail("expected a number, found " + jsonTypeName(v));
            return v.get<float>();
        };
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            key.time = num(k[0]), key.value = num(k[1]);
            if (k.size() == 4) key.inTangent = num(k[2]), key.outTangent = num(k[3]), hasSlopes = true;
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            key.time = num(k["time"]), key.value = num(k["value"]);
            // One given tangent is enough to count as sloped; the other then stays 0 and is not
            // derived from neighbours.
            hasSlopes = k.contains("inTangent") || k.contains("outTangent");
            if (k.contains("inTangent")) key.inTangent = num(k["inTangent"]);
            if (k.contains("outTangent")) key.outTangent = num(k["outTangent"]);
        } else {
            ctx.fail("expected [time, value], [time, value, inTangent, outTangent] or an object with time and value");
        }
        if (!keys.empty() && key.time < keys.back().time) ctx.fail("curve keys must come in order of time");
        keys.push_back(key);
        sloped.push_back(hasSlopes);
    }
    // Keys without slopes take the slopes of straight segments to their neighbours.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (sloped[i]) continue;
        auto slope = [&](std::size_t a, std::size_t b) {
            const float dt = keys[b].time - keys[a].time;
            return dt == 0 ? 0.0f : (keys[b].value - keys[a].value) / dt;
        };
        // End keys borrow the slope of their only segment, and a lone key gets 0. For [0,0],
        // [1,2], [3,2] the middle key gets 2 coming in and 0 going out, which makes a sharp
        // corner.
        keys[i].inTangent = i > 0 ? slope(i - 1, i) : (i + 1 < keys.size() ? slope(i, i + 1) : 0.0f);
        keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : keys[i].inTangent;
    }
    dst.setKeys(std::move(keys));
}

}  // namespace engine
