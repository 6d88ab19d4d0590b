/*
 * Checks the pure functions that turn an animation name, a time and a duration into a pose. The
 * name alone selects the kind of motion, and SamplePose then gives offset, scale, rotation, tint
 * and flash for the moment asked for. The tests pin down keyword matching, the start and end of
 * one-shot motions, the period of looping ones, and how two poses are merged. No engine or
 * skeleton data is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Pose.h"

namespace {

using engine::ClassifyAnimation;
using engine::Pose;
using engine::PoseKind;
using engine::SamplePose;

TEST(PoseTest, AnimationNamesPickTheirMotionByKeywordIgnoringCase) {
    // Keywords match inside a longer name, as in "door_Opening". Where two match, the order of the
    // checks decides: "attack_hit" must be Hurt, so the hurt words win over the attack words.
    // Unknown and empty names fall to Default.
    const std::pair<const char*, PoseKind> cases[] = {
        {"idle", PoseKind::Idle},          {"Idle_Long", PoseKind::Idle},
        {"run", PoseKind::Run},            {"WALK", PoseKind::Run},
        {"move_fast", PoseKind::Run},      {"attack", PoseKind::Attack},
        {"Attack2", PoseKind::Attack},     {"shoot", PoseKind::Attack},
        {"hit", PoseKind::Hurt},           {"Hurt", PoseKind::Hurt},
        {"attack_hit", PoseKind::Hurt},    {"stun", PoseKind::Stun},
        {"stunned", PoseKind::Stun},       {"die", PoseKind::Die},
        {"Dead", PoseKind::Die},           {"death_fall", PoseKind::Die},
        {"open", PoseKind::Open},          {"door_Opening", PoseKind::Open},
        {"close", PoseKind::Close},        {"work", PoseKind::Work},
        {"Working", PoseKind::Work},       {"typing", PoseKind::Work},
        {"celebrate", PoseKind::Default},  {"", PoseKind::Default},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(ClassifyAnimation(name), kind) << name;
}

TEST(PoseTest, EachKindOfAnimationLooksDifferent) {
    const char* names[] = {"idle", "run", "attack", "hit", "stun",
                           "die", "open", "close", "work", "celebrate"};
    // Sampled a third of the way into a one-second animation.
    std::vector<Pose> poses;
    // The moment matters: an attack has zero offset at its start and its end, so a sample taken
    // there could miss its motion.
    for (const char* n : names) poses.push_back(SamplePose(n, 0.33f, 1.0f));
    // One differing field is enough, by more than 0.001. Red and blue are left out of the
    // comparison, so a pose that changed only those would count as equal.
    auto differ = [](const Pose& a, const Pose& b) {
        auto ne = [](float x, float y) { return std::abs(x - y) > 1e-3f; };
        return ne(a.offset.x, b.offset.x) || ne(a.offset.y, b.offset.y) ||
               ne(a.scale.x, b.scale.x) || ne(a.scale.y, b.scale.y) ||
               ne(a.rotation, b.rotation) || ne(a.tint.g, b.tint.g) || ne(a.tint.a, b.tint.a) ||
               ne(a.flash, b.flash);
    };
    for (size_t i = 0; i < poses.size(); ++i) {
        EXPECT_TRUE(differ(poses[i], Pose::Rest())) << names[i] << " moves";
        // Starting at i + 1 compares each pair once, 45 pairs for ten names.
        for (size_t j = i + 1; j < poses.size(); ++j)
            EXPECT_TRUE(differ(poses[i], poses[j])) << names[i] << " vs " << names[j];
    }
}

TEST(PoseTest, OneShotMotionsRunOverTheirDurationAndHoldTheEnd) {
    // Attack: out and back.
    EXPECT_NEAR(SamplePose("attack", 0.0f, 0.5f).offset.x, 0.0f, 1e-5f);
    // 0.25 s of 0.5 s is the halfway point, where the lunge must be clearly forward.
    EXPECT_GT(SamplePose("attack", 0.25f, 0.5f).offset.x, 0.2f);
    EXPECT_NEAR(SamplePose("attack", 0.5f, 0.5f).offset.x, 0.0f, 1e-5f);
    // Hit: starts red and flashing, ends plain.
    const Pose hitStart = SamplePose("hit", 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(hitStart.flash, 1.0f);
    // Green drops while red stays at full strength, which is what turns the figure red.
    EXPECT_LT(hitStart.tint.g, 0.5f);
    EXPECT_FLOAT_EQ(hitStart.tint.r, 1.0f);
    EXPECT_FLOAT_EQ(SamplePose("hit", 0.3f, 0.3f).flash, 0.0f);
    // Die: falls over and fades out, and stays so.
    for (float t : {1.0f, 5.0f}) {
        // Sampled at the exact end and at five times the duration; both must give the same final
        // pose, with no wrap back to the start.
        const Pose dead = SamplePose("die", t, 1.0f);
        EXPECT_FLOAT_EQ(dead.rotation, -90.0f);
        EXPECT_FLOAT_EQ(dead.tint.a, 0.0f);
    }
    EXPECT_FLOAT_EQ(SamplePose("die", 0.0f, 1.0f).tint.a, 1.0f);
    // Open grows from flat, close shrinks to flat; no duration means the end pose.
    EXPECT_LT(SamplePose("open", 0.0f, 0.4f).scale.y, 0.2f);
    EXPECT_NEAR(SamplePose("open", 0.0f, 0.0f).scale.y, 1.0f, 1e-5f);
    EXPECT_NEAR(SamplePose("close", 0.0f, 0.4f).scale.y, 1.0f, 1e-5f);
    // Closed is nearly flat, the same bound that the start of an opening has to meet.
    EXPECT_LT(SamplePose("close", 0.4f, 0.4f).scale.y, 0.2f);
}

TEST(PoseTest, LoopingMotionsRepeatOverTheirDurationAndSurviveBadInput) {
    for (const char* name : {"idle", "run", "stun", "celebrate"}) {
        const Pose a = SamplePose(name, 0.2f, 0.8f);
        // 1.0 s is 0.2 s plus one full period of 0.8 s, so both samples fall on the same phase.
        // The tolerances allow for float rounding.
        const Pose b = SamplePose(name, 1.0f, 0.8f);
        EXPECT_NEAR(a.offset.y, b.offset.y, 1e-4f) << name;
        EXPECT_NEAR(a.rotation, b.rotation, 1e-3f) << name;
    }
    EXPECT_LT(SamplePose("run", 0.1f, 0.6f).rotation, 0.0f) << "leans forward";
    for (float bad : {-1.0f, NAN, INFINITY}) {
        // The bad value serves as time and duration at once, so a negative, NaN or infinite
        // duration must not leak into the pose through a division.
        const Pose p = SamplePose("idle", bad, bad);
        EXPECT_TRUE(std::isfinite(p.offset.y) && std::isfinite(p.scale.y)) << bad;
    }
}

// The inputs differ from the neutral value in different fields, so adding and multiplying cannot
// be confused.
TEST(PoseTest, CombinedPosesAddMotionAndMultiplyScaleAndTint) {
    Pose a;
    a.offset = {1.0f, 2.0f};
    a.scale = {2.0f, 1.0f};
    a.rotation = 10.0f;
    a.tint = {1.0f, 0.5f, 1.0f, 1.0f};
    Pose b;
    b.offset = {0.5f, -1.0f};
    b.scale = {0.5f, 3.0f};
    b.rotation = -4.0f;
    b.tint = {0.5f, 1.0f, 1.0f, 0.5f};
    b.flash = 0.7f;
    const Pose c = Pose::Combine(a, b);
    // Offsets add: 1 + 0.5 and 2 - 1. The numbers are exact in binary, so plain equality is
    // enough.
    EXPECT_EQ(c.offset, (engine::Vec2{1.5f, 1.0f}));
    // Scales multiply per axis: 2 * 0.5 and 1 * 3.
    EXPECT_EQ(c.scale, (engine::Vec2{1.0f, 3.0f}));
    EXPECT_FLOAT_EQ(c.rotation, 6.0f);
    // Tint multiplies per channel, alpha included: 1 * 0.5, 0.5 * 1, 1 * 1 and 1 * 0.5.
    EXPECT_EQ(c.tint, (engine::Color{0.5f, 0.5f, 1.0f, 0.5f}));
    // The first pose keeps its default flash, so the second one's value comes through unchanged.
    EXPECT_FLOAT_EQ(c.flash, 0.7f);
}

}  // namespace
