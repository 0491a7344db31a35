#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kRate = static_cast<float>(ClipSynth::kSampleRate);

// Repeatable noise: a small LCG, never the engine's random numbers.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed * 2654435761u + 1) {}
    float next() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(s_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t s_;
};

// A two-pole resonator: noise through it sounds like a voice or a ringing body.
class Resonator {
public:
    Resonator(float freq, float q) { retune(freq, q); }
    // New centre and width, keeping the ringing state (for sweeps).
    void retune(float freq, float q) {
        const float w = kTau * freq / kRate;
        const float alpha = std::sin(w) / (2 * q);
        const float a0 = 1 + alpha;
        b0_ = alpha / a0, b2_ = -alpha / a0;
        a1_ = -2 * std::cos(w) / a0, a2_ = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    float b0_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

using Samples = std::vector<float>;

std::size_t framesOf(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
Samples silence(float seconds) { return Samples(framesOf(seconds), 0.0f); }
float timeAt(std::size_t i) { return static_cast<float>(i) / kRate; }

// Attack then exponential decay.
float pluck(float t, float attack, float decay) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); }

// A tone gliding from f0 to f1, with a few harmonics for body.
void addTone(Samples& s, float start, float seconds, float f0, float f1, float gain, float decay, float harmonics = 0) {
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t n = std::min(s.size() - std::min(s.size(), from), static_cast<std::size_t>(seconds * kRate));
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = timeAt(i);
        const float f = f0 + (f1 - f0) * (t / seconds);
        phase += kTau * f / kRate;
        float v = std::sin(phase) + harmonics * (0.5f * std::sin(2 * phase) + 0.25f * std::sin(3 * phase));
        const float release = std::min(1.0f, (seconds - t) / 0.01f);  // no click at the end
        s[from + i] += gain * v * pluck(t, 0.004f, decay) * release;
    }
}

void addNoise(Samples& s, float start, float seconds, float gain, float decay, std::uint32_t seed, float ringFreq = 0, float q = 1) {
    Noise noise(seed);
    Resonator ring(ringFreq > 0 ? ringFreq : 1000, q);
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t n = std::min(s.size() - std::min(s.size(), from), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        float v = noise.next();
        if (ringFreq > 0) v = ring(v) * 2;
        s[from + i] += gain * v * pluck(timeAt(i), 0.002f, decay);
    }
}

// Every clip ends on silence: the last few milliseconds ramp down to exactly zero, so a voice
// that stops at its end never clicks.
void fadeOut(Samples& s) {
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(0.012f * kRate));
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void normalize(Samples& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

void ballHit(Samples& s, float /*seconds*/) {
    addTone(s, 0, 0.16f, 190, 90, 0.9f, 0.045f);
    addNoise(s, 0, 0.05f, 0.6f, 0.012f, 11, 2500, 0.8f);
    normalize(s, 0.9f);
}

void bounce(Samples& s, float /*seconds*/) {
    addTone(s, 0, 0.14f, 330, 210, 0.8f, 0.04f, 0.3f);
    addNoise(s, 0, 0.02f, 0.3f, 0.006f, 12);
    normalize(s, 0.7f);
}

void racket(Samples& s, float /*seconds*/) {
    addNoise(s, 0, 0.04f, 0.7f, 0.008f, 13);
    addTone(s, 0, 0.25f, 920, 900, 0.5f, 0.07f);
    addTone(s, 0, 0.25f, 1380, 1360, 0.3f, 0.05f);
    normalize(s, 0.85f);
}

void crowdCheer(Samples& s, float seconds, std::uint32_t variant) {
    Noise noise(100 + variant);
    Resonator ah1(650 + 40.0f * variant, 4), ah2(1150 + 60.0f * variant, 5), low(300, 1.2f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float env = std::min(1.0f, t / 0.1f) * std::min(1.0f, (seconds - t) / 0.8f);
        const float swell = 0.8f + 0.2f * std::sin(t * 3.1f + static_cast<float>(variant));
        const float n = noise.next();
        s[i] = env * swell * (ah1(n) + 0.7f * ah2(n) + 0.4f * low(n));
    }
    // Claps scattered over the cheer.
    Noise when(200 + variant);
    for (int k = 0; k < 28; ++k) {
        const float at = 0.1f + (when.next() * 0.5f + 0.5f) * (seconds - 0.5f);
        addNoise(s, at, 0.03f, 0.25f, 0.005f, 300 + variant * 50 + k, 1800, 0.7f);
    }
    normalize(s, 0.6f);
}

void whistle(Samples& s, float seconds) {
    float phase = 0;
    Noise breath(14);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float f = 2900 + 120 * std::sin(kTau * 28 * t);  // the pea's trill
        phase += kTau * f / kRate;
        const float env = std::min(1.0f, t / 0.02f) * std::min(1.0f, (seconds - t) / 0.05f);
        s[i] = env * (std::sin(phase) + 0.08f * breath.next());
    }
    normalize(s, 0.6f);
}

// A few notes a step apart, the last one held (and bent).
struct Jingle {
    std::vector<float> notes;
    float step, last, bend, harmonics;
    float seconds() const { return step * static_cast<float>(notes.size() - 1) + last; }
    void operator()(Samples& s, float seconds) const;
};

void Jingle::operator()(Samples& s, float /*seconds*/) const {
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const bool final = k + 1 == notes.size();
        const float len = final ? last : step * 1.4f;
        addTone(s, step * static_cast<float>(k), len, notes[k], notes[k] * (final ? bend : 1.0f), 0.6f, final ? last * 0.5f : step,
                harmonics);
    }
    normalize(s, 0.75f);
}

void eggJump(Samples& s, float /*seconds*/) {
    addTone(s, 0, 0.22f, 280, 880, 0.8f, 0.09f, 0.2f);
    normalize(s, 0.7f);
}

void wheelTick(Samples& s, float /*seconds*/) {
    addNoise(s, 0, 0.035f, 0.6f, 0.004f, 15, 3200, 2);
    addTone(s, 0, 0.035f, 2100, 2000, 0.4f, 0.006f);
    normalize(s, 0.6f);
}

void button(Samples& s, float /*seconds*/) {
    addTone(s, 0, 0.09f, 660, 900, 0.7f, 0.03f, 0.4f);
    normalize(s, 0.6f);
}

void coin(Samples& s, float /*seconds*/) {
    addTone(s, 0, 0.08f, 988, 988, 0.6f, 0.06f, 0.3f);
    addTone(s, 0.07f, 0.25f, 1319, 1319, 0.6f, 0.09f, 0.3f);
    normalize(s, 0.6f);
}

// Noise through a band that slides from one centre to another: air rushing past. The
// resonator is retuned every few samples; the window keeps both ends soft.
void addSweep(Samples& s, float start, float seconds, float f0, float f1, float gain, std::uint32_t seed) {
    Noise noise(seed);
    Resonator band(f0, 2.5f);
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t n = std::min(s.size() - std::min(s.size(), from), static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = timeAt(i) / seconds;
        if (i % 64 == 0) band.retune(f0 + (f1 - f0) * k, 2.5f);
        s[from + i] += gain * 2 * band(noise.next()) * std::sin(3.14159265f * k);
    }
}

void throwWhoosh(Samples& s, float /*seconds*/) {
    addSweep(s, 0, 0.26f, 500, 1800, 0.9f, 21);
    addTone(s, 0, 0.08f, 170, 110, 0.5f, 0.03f);  // the racket's thud under the rush
    normalize(s, 0.75f);
}

// A ball dropping into a cup: a hollow knock and the cup ringing low.
void cupDrop(Samples& s, float /*seconds*/) {
    addNoise(s, 0, 0.03f, 0.5f, 0.006f, 22, 900, 1.5f);
    addTone(s, 0, 0.35f, 420, 260, 0.8f, 0.09f, 0.5f);
    addTone(s, 0.05f, 0.3f, 630, 600, 0.35f, 0.08f);
    normalize(s, 0.8f);
}

// Through the net: a swish and a bright rim.
void basketSwish(Samples& s, float /*seconds*/) {
    addSweep(s, 0, 0.3f, 2500, 1200, 0.8f, 23);
    addTone(s, 0.02f, 0.43f, 1568, 1568, 0.35f, 0.12f);
    addTone(s, 0.02f, 0.43f, 2349, 2349, 0.2f, 0.1f);
    normalize(s, 0.75f);
}

// A target breaking: a crack, then pieces scattering.
void breakCrash(Samples& s, float /*seconds*/) {
    addNoise(s, 0, 0.12f, 0.9f, 0.03f, 24, 1400, 0.9f);
    addTone(s, 0, 0.12f, 180, 70, 0.6f, 0.04f);
    Noise when(25);
    for (int k = 0; k < 9; ++k) {
        const float at = 0.04f + (when.next() * 0.5f + 0.5f) * 0.36f;
        addNoise(s, at, 0.04f, 0.35f, 0.008f, 26 + static_cast<std::uint32_t>(k), 2600 + 300.0f * static_cast<float>(k % 4), 3);
    }
    normalize(s, 0.8f);
}

// A can knocked over: inharmonic metal partials.
void canClang(Samples& s, float /*seconds*/) {
    addNoise(s, 0, 0.02f, 0.6f, 0.004f, 27);
    for (float f : {523.0f, 1187.0f, 1759.0f, 2483.0f}) addTone(s, 0, 0.5f, f, f * 0.995f, 0.35f, 0.12f);
    normalize(s, 0.75f);
}

void panelOpen(Samples& s, float /*seconds*/) {
    addSweep(s, 0, 0.22f, 600, 2200, 0.5f, 28);
    addTone(s, 0.06f, 0.24f, 784, 784, 0.35f, 0.07f, 0.3f);
    addTone(s, 0.12f, 0.18f, 1175, 1175, 0.3f, 0.06f, 0.3f);
    normalize(s, 0.6f);
}

// A prize: a quick rising sparkle over a held chord.
void prize(Samples& s, float /*seconds*/) {
    const float notes[] = {784.0f, 988.0f, 1175.0f, 1568.0f, 1976.0f, 2349.0f};
    for (int k = 0; k < 6; ++k) addTone(s, 0.06f * static_cast<float>(k), 0.4f, notes[k], notes[k], 0.4f, 0.12f, 0.2f);
    for (float f : {392.0f, 494.0f, 587.0f}) addTone(s, 0.3f, 0.7f, f, f, 0.3f, 0.3f, 0.4f);
    normalize(s, 0.75f);
}

// The light tune under play: four bars of bass, plucked chords and a tune, made to loop. Four
// bars: a short loop keeps memory down.
constexpr float kBeat = 60.0f / 104.0f;
void music(Samples& s, float /*seconds*/) {
    constexpr float beat = kBeat;
    const float bars[4][3] = {{261.6f, 329.6f, 392.0f}, {220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {196.0f, 246.9f, 293.7f}};
    const float melody[8] = {659.3f, 784.0f, 659.3f, 587.3f, 523.3f, 587.3f, 493.9f, 0};
    for (int bar = 0; bar < 4; ++bar) {
        const float at = beat * 4 * static_cast<float>(bar);
        addTone(s, at, beat * 1.8f, bars[bar][0] * 0.5f, bars[bar][0] * 0.5f, 0.5f, beat * 0.8f, 0.3f);
        addTone(s, at + beat * 2, beat * 1.8f, bars[bar][0] * 0.5f, bars[bar][0] * 0.5f, 0.4f, beat * 0.8f, 0.3f);
        for (int b = 1; b < 4; b += 2)
            for (float f : bars[bar]) addTone(s, at + beat * static_cast<float>(b), beat * 0.9f, f, f, 0.14f, beat * 0.25f, 0.2f);
        for (int h = 0; h < 2; ++h) {
            const float f = melody[bar * 2 + h];
            if (f > 0) addTone(s, at + beat * 2 * static_cast<float>(h), beat * 1.9f, f, f, 0.22f, beat * 0.6f, 0.1f);
        }
    }
    normalize(s, 0.5f);
}

// How long a clip is and how to fill that much silence with it.
struct Recipe {
    float seconds;
    std::function<void(Samples&, float)> fill;
};

const std::unordered_map<std::string, Recipe>& recipes() {
    // C E G C, bright and rising; and a sagging G F# F E.
    static const Jingle win{{523.3f, 659.3f, 784.0f, 1046.5f}, 0.11f, 0.5f, 1.0f, 0.6f};
    static const Jingle lose{{392.0f, 370.0f, 349.2f, 329.6f}, 0.22f, 0.7f, 0.94f, 0.2f};
    const auto cheer = [](std::uint32_t variant) { return [variant](Samples& s, float seconds) { crowdCheer(s, seconds, variant); }; };
    static const std::unordered_map<std::string, Recipe> r = {
        {"ballHit", {0.16f, ballHit}},    {"bounce", {0.14f, bounce}},        {"racket", {0.25f, racket}},
        {"crowdCheer", {2.2f, cheer(0)}}, {"crowdCheer2", {2.2f, cheer(1)}},  {"crowdCheer3", {2.2f, cheer(2)}},
        {"whistle", {0.7f, whistle}},     {"win", {win.seconds(), win}},      {"lose", {lose.seconds(), lose}},
        {"eggJump", {0.22f, eggJump}},    {"wheelTick", {0.035f, wheelTick}}, {"button", {0.09f, button}},
        {"coin", {0.32f, coin}},          {"throw", {0.26f, throwWhoosh}},    {"cup", {0.35f, cupDrop}},
        {"basket", {0.45f, basketSwish}}, {"break", {0.5f, breakCrash}},      {"can", {0.5f, canClang}},
        {"panelOpen", {0.3f, panelOpen}}, {"prize", {1.0f, prize}},           {"music", {kBeat * 16, music}},
    };
    return r;
}

// One clip per name for the whole process: the samples are made once, on first use, however
// many engines play them.
const std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& bank() {
    static const auto clips = [] {
        std::unordered_map<std::string, std::shared_ptr<const AudioClip>> c;
        for (const auto& [name, recipe] : recipes())
            c[name] = std::make_shared<AudioClip>(name, ClipSynth::kSampleRate, framesOf(recipe.seconds), [&recipe = recipe] {
                auto s = silence(recipe.seconds);
                recipe.fill(s, recipe.seconds);
                fadeOut(s);
                return s;
            });
        return c;
    }();
    return clips;
}

}  // namespace

const std::vector<std::string>& ClipSynth::names() {
    static const std::vector<std::string> n = {"ballHit", "bounce", "racket",  "crowdCheer", "crowdCheer2", "crowdCheer3", "whistle",
                                               "win",     "lose",   "eggJump", "wheelTick",  "button",      "coin",        "throw",
                                               "cup",     "basket", "break",   "can",        "panelOpen",   "prize",       "music"};
    return n;
}

std::shared_ptr<const AudioClip> ClipSynth::find(const std::string& name) {
    const auto& b = bank();
    auto it = b.find(name);
    return it == b.end() ? nullptr : it->second;
}

void ClipSynth::makeAll() {
    // The loop first: it is the longest and plays from the first frame.
    find("music")->samples();
    for (const auto& n : names()) find(n)->samples();
}

}  // namespace engine
