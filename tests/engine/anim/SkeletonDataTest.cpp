/*
 * Loads skeleton JSON through SkeletonData::LoadFile and checks both what a good file yields and
 * how bad input is turned into log lines instead of failures. The first test reads a fixture from
 * the data folder; the others write their own JSON into a temporary folder with WriteTemp and
 * watch the log through a LogCapture, which has to exist before the load it observes. A whole file
 * that cannot be used gives an empty object, while a bad entry inside a usable file costs no more
 * than that entry or field.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"

namespace {

using engine::SkeletonData;

const std::filesystem::path kData = ANIM_TEST_DATA_DIR;

// The process id in the folder name keeps test processes running side by side from overwriting or
// deleting one another's files.
std::filesystem::path TempDir() {
    return std::filesystem::temp_directory_path() /
           ("roomsiege-anim-" + std::to_string(::getpid()));
}

/// Writes `text` to a file in a per-process temporary folder and returns its path.
std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(TempDir());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller opens it. Binary mode keeps the bytes exactly as given.
    std::ofstream(TempDir() / name, std::ios::binary) << text;
    return TempDir() / name;
}

class SkeletonDataTest : public ::testing::Test {
protected:
    // Runs once after the last test of the suite. The error_code overload reports a failed removal
    // through ec instead of throwing, so cleanup cannot fail the run.
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(TempDir(), ec);
    }
};

TEST_F(SkeletonDataTest, ReadsSkinsAndAnimations) {
    const auto data = SkeletonData::LoadFile(kData / "knight.json");
    ASSERT_FALSE(data->empty());
    EXPECT_EQ(data->name(), "knight");
    EXPECT_EQ(data->skins().size(), 3u);
    EXPECT_EQ(data->animations().size(), 5u);

    const auto* idle = data->FindAnimation("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->duration, 1.2f);
    EXPECT_TRUE(idle->loop);
    ASSERT_NE(data->FindAnimation("hit"), nullptr) << "a bare number is a duration";
    EXPECT_FLOAT_EQ(data->FindAnimation("hit")->duration, 0.3f);
    EXPECT_FALSE(data->FindAnimation("hit")->loop);

    const auto* body = data->FindSkin("default")->Find("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->color, engine::Color::FromRgb(0x4A90D9));
    EXPECT_EQ(body->shape, "round");
    const auto* hat = data->FindSkin("hat-cone")->Find("hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->color, (engine::Color{0.2f, 0.8f, 0.2f, 0.5f}));
    EXPECT_FLOAT_EQ(hat->scale, 1.5f);
}

TEST_F(SkeletonDataTest, MissingCorruptOrFutureFilesGiveEmptyDataAndALogLine) {
    struct Case {
        std::filesystem::path file;
        const char* logged;
    };
    // The binary case passes its length, 10, because the text starts with a zero byte: three raw
    // bytes plus the seven of "garbage". Without the length the string would end at that zero and
    // the file would be empty.
    const Case cases[] = {
        {kData / "no-such-skeleton.json", "not found"},
        {WriteTemp("truncated.json", R"({"skins": {"default": {)"), "not valid JSON"},
        {WriteTemp("binary.json", std::string("\x00\xff\x13garbage", 10)), "not valid JSON"},
        {WriteTemp("list.json", "[1, 2, 3]"), "one JSON object"},
        {WriteTemp("future.json", R"({"version": 7, "animations": {"idle": 1}})"), "version 7"},
    };
    for (const Case& c : cases) {
        // A new capture for every case keeps the counts below at one per file rather than a
        // running total.
        engine::LogCapture log;
        const auto data = SkeletonData::LoadFile(c.file);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->empty()) << c.file;
        EXPECT_EQ(log.Count(c.logged), 1) << c.file;
        EXPECT_EQ(log.Count(c.file.string()), 1) << "the line names the file";
    }
}

TEST_F(SkeletonDataTest, BadEntriesAreSkippedWithTheirFieldNamedAndTheRestLoads) {
    const auto file = WriteTemp("partly-bad.json", R"({
        "skins": {
            "ok": { "body": { "color": "#102030" } },
            "notAnObject": 5,
            "badColour": { "body": { "color": "#12345", "shape": 3 } }
        },
        "animations": {
            "idle": { "duration": 1, "loop": true },
            "negative": { "duration": -1 },
            "noDuration": { "loop": true },
            "text": "fast"
        }
    })");
    engine::LogCapture log;
    const auto data = SkeletonData::LoadFile(file);
    EXPECT_NE(data->FindSkin("ok"), nullptr);
    EXPECT_EQ(data->FindSkin("notAnObject"), nullptr);
    ASSERT_NE(data->FindSkin("badColour"), nullptr) << "a bad field keeps its part with defaults";
    EXPECT_EQ(data->FindSkin("badColour")->Find("body")->color, engine::Color::White());
    EXPECT_NE(data->FindAnimation("idle"), nullptr);
    // Four animations go in and one comes out: a negative duration, a missing duration and a text
    // value each drop their entry.
    EXPECT_EQ(data->animations().size(), 1u);
    for (const char* field : {"skins.notAnObject", "skins.badColour.body.color",
                              "skins.badColour.body.shape", "animations.negative",
                              "animations.noDuration", "animations.text"})
        EXPECT_EQ(log.Count(field), 1) << field;
}

}  // namespace
