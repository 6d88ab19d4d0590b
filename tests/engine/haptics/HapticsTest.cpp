/*
 * Checks the bookkeeping of the haptics system: which requests are counted, which are dropped
 * while it is switched off, and what happens without a device or without the system. The static
 * calls find the system through the running engine, so each test builds its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"

namespace {

using engine::Engine;
using engine::EngineConfig;
using engine::Haptics;
using engine::HapticStrength;

TEST(HapticsTest, WithoutADeviceRequestsAreCountedAndReportedOnce) {
    Engine eng{EngineConfig{.seed = 1}};
    auto& haptics = eng.AddSystem<Haptics>(false);
    EXPECT_FALSE(haptics.hasDevice());

    engine::LogCapture log;
    // Three default requests, one static medium request and one made directly on the system give 5
    // in total, with a single log line for them all.
    for (int i = 0; i < 3; ++i) Haptics::Vibrate();
    Haptics::VibrateMedium();
    haptics.Request(HapticStrength::Medium);

    EXPECT_EQ(haptics.requestCount(), 5);
    EXPECT_EQ(haptics.requestCount(HapticStrength::Default), 3);
    EXPECT_EQ(haptics.requestCount(HapticStrength::Medium), 2);
    EXPECT_EQ(log.Count("no vibration device"), 1);
}

TEST(HapticsTest, WhileTheSwitchIsOffRequestsAreDropped) {
    Engine eng{EngineConfig{.seed = 1}};
    auto& haptics = eng.AddSystem<Haptics>(false);
    Haptics::SetEnabled(false);
    Haptics::Vibrate();
    Haptics::VibrateMedium();
    Haptics::SetEnabled(true);
    Haptics::Vibrate();
    // Dropped requests go to their own counter and are left out of the request count.
    EXPECT_EQ(haptics.requestCount(), 1);
    EXPECT_EQ(haptics.suppressedCount(), 2);
}

TEST(HapticsTest, RealDeviceLookupNeverFailsTheRequest) {
    Engine eng{EngineConfig{.seed = 1}};
    // Whether a device is present depends on the machine, so only the count is checked.
    auto& haptics = eng.AddSystem<Haptics>();
    Haptics::Vibrate();
    Haptics::VibrateMedium();
    EXPECT_EQ(haptics.requestCount(), 2);
}

TEST(HapticsTest, RequestsWithoutAHapticsSystemAreHarmless) {
    Engine eng{EngineConfig{.seed = 1}};
    Haptics::Vibrate();
    Haptics::VibrateMedium();
    EXPECT_EQ(eng.GetSystem<Haptics>(), nullptr);
}

}  // namespace
