/*
 * Computes poses from plain formulas, with no state kept between calls. A name goes through the
 * keyword table to a kind, and the kind picks the formula evaluated at the given time. Looping
 * kinds are mostly driven by an angle that grows with time, one-shot kinds by a progress from 0 to
 * 1. Combine and FlippedX work on finished poses and return new ones.
 */
#include "engine/anim/Pose.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kTwoPi = 6.283185307179586f;
constexpr float kPi = 3.141592653589793f;
/// Height of an open/close prop when fully closed, as a fraction of its full height.
constexpr float kClosedHeight = 0.1f;

struct Keyword {
    // Must be lower case, since the animation name is lowered before the search.
    const char* text;
    PoseKind kind;
};
// Order is priority: "attack_run" holds two keywords and becomes Attack, because "attack" stands
// before "run". A keyword matches anywhere in the name, also inside a longer word.
constexpr std::array kKeywords{
    Keyword{"die", PoseKind::Die},       Keyword{"dead", PoseKind::Die},
    Keyword{"death", PoseKind::Die},     Keyword{"hit", PoseKind::Hurt},
    Keyword{"hurt", PoseKind::Hurt},     Keyword{"damage", PoseKind::Hurt},
    Keyword{"stun", PoseKind::Stun},     Keyword{"dizzy", PoseKind::Stun},
    Keyword{"attack", PoseKind::Attack}, Keyword{"shoot", PoseKind::Attack},
    Keyword{"punch", PoseKind::Attack},  Keyword{"strike", PoseKind::Attack},
    Keyword{"run", PoseKind::Run},       Keyword{"walk", PoseKind::Run},
    Keyword{"move", PoseKind::Run},      Keyword{"open", PoseKind::Open},
    Keyword{"close", PoseKind::Close},   Keyword{"work", PoseKind::Work},
    Keyword{"typing", PoseKind::Work},   Keyword{"idle", PoseKind::Idle},
};

/// Seconds per cycle of a looping motion whose animation has no length.
float DefaultPeriod(PoseKind kind) {
    switch (kind) {
        case PoseKind::Idle: return 1.2f;
        case PoseKind::Run: return 0.6f;
        case PoseKind::Stun: return 0.8f;
        default: return 1.6f;
    }
}

// Fast at first, then slowing to a stop: p = 0.5 gives 0.75. Expects p in 0..1.
float EaseOut(float p) { return 1.0f - (1.0f - p) * (1.0f - p); }

}  // namespace

Pose Pose::Combine(const Pose& a, const Pose& b) {
    Pose out;
    out.offset = a.offset + b.offset;
    out.scale = {a.scale.x * b.scale.x, a.scale.y * b.scale.y};
    out.rotation = a.rotation + b.rotation;
    out.tint = {a.tint.r * b.tint.r, a.tint.g * b.tint.g, a.tint.b * b.tint.b, a.tint.a * b.tint.a};
    out.flash = std::max(a.flash, b.flash);
    return out;
}

Pose Pose::FlippedX() const {
    Pose out = *this;
    // A mirror reverses sideways movement and turning but not height, so a lunge of 0.3 at -12
    // degrees becomes -0.3 at 12 degrees. Flipping twice gives the first pose back.
    out.offset.x = -offset.x;
    out.scale.x = -scale.x;
    out.rotation = -rotation;
    return out;
}

PoseKind ClassifyAnimation(std::string_view animationName) {
    std::string lower(animationName);
    // tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Keyword& k : kKeywords)
        if (lower.find(k.text) != std::string::npos) return k.kind;
    return PoseKind::Default;
}

Pose SamplePose(std::string_view animationName, float time, float duration) {
    return SamplePose(ClassifyAnimation(animationName), time, duration);
}

Pose SamplePose(PoseKind kind, float time, float duration) {
    // A negative or non-finite time is sampled as the start.
    const float t = std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
    const bool timed = std::isfinite(duration) && duration > 0.0f;
    // Without a usable duration a one-shot counts as over, so it shows its end pose at once.
    const float progress = timed ? Clamp01(t / duration) : 1.0f;  // one-shot motions
    const float period = timed ? duration : DefaultPeriod(kind);  // looping motions
    // The period is above zero on both paths. An untimed Idle has period 1.2, so t = 0.3 is a
    // quarter turn: the sine is 1 and the bob is at its top, 0.03.
    const float phase = kTwoPi * t / period;

    Pose pose;
    switch (kind) {
        case PoseKind::Idle: {
            const float s = std::sin(phase);
            pose.offset.y = 0.03f * s;
            pose.scale = {1.0f - 0.015f * s, 1.0f + 0.02f * s};
            break;
        }
        case PoseKind::Run: {
            // Two steps per cycle: each one a hop with a squash on landing.
            const float hop = std::abs(std::sin(phase));
            const float land = std::abs(std::cos(phase));
            pose.offset.y = 0.08f * hop;
            pose.rotation = -8.0f;
            pose.scale = {1.0f + 0.04f * land, 1.0f - 0.04f * land};
            break;
        }
        case PoseKind::Attack: {
            // Zero at both ends, so the attack starts and finishes at rest, with the full 0.3
            // reach at half time.
            const float lunge = std::sin(kPi * progress);
            pose.offset.x = 0.3f * lunge;
            pose.rotation = -12.0f * lunge;
            pose.scale = {1.0f + 0.12f * lunge, 1.0f - 0.06f * lunge};
            break;
        }
        case PoseKind::Hurt: {
            // Scales the flash, the tint and the shake alike, so all three reach neutral together
            // at the end.
            const float fade = 1.0f - progress;
            pose.flash = fade;
            pose.tint = {1.0f, 1.0f - 0.6f * fade, 1.0f - 0.6f * fade, 1.0f};
            pose.offset.x = 0.05f * fade * std::sin(kTwoPi * 12.0f * t);
            break;
        }
        case PoseKind::Stun: {
            // Two tilts for each sideways swing. Both are whole cycles per period, so the loop
            // closes without a jump.
            pose.rotation = 10.0f * std::sin(2.0f * phase);
            pose.offset.x = 0.03f * std::sin(phase);
            break;
        }
        case PoseKind::Die: {
            // The fall is eased but the fade is linear: at half time the rotation is -67.5 degrees
            // and alpha is 0.5.
            const float fall = EaseOut(progress);
            pose.rotation = -90.0f * fall;
            pose.offset.y = -0.15f * fall;
            pose.tint.a = 1.0f - progress;
            break;
        }
        case PoseKind::Open:
            // At half time the height is 0.1 + 0.9 * 0.75 = 0.775.
            pose.scale.y = Lerp(kClosedHeight, 1.0f, EaseOut(progress));
            break;
        case PoseKind::Close:
            pose.scale.y = Lerp(1.0f, kClosedHeight, EaseOut(progress));
            break;
        case PoseKind::Work: {
            // Driven by seconds, not by phase, so the jitter keeps its rates whatever the
            // duration.
            pose.offset.x = 0.015f * std::sin(kTwoPi * 9.0f * t);
            pose.offset.y = 0.012f * std::abs(std::sin(kTwoPi * 6.0f * t));
            pose.rotation = 1.5f * std::sin(kTwoPi * 4.5f * t);
            break;
        }
        case PoseKind::Default:
            pose.offset.y = 0.02f * std::sin(phase);
            break;
    }
    return pose;
}

}  // namespace engine
