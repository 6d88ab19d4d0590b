/*
 * Builds small sound files in memory and writes them to disk, creating parent folders as needed.
 * WriteWav puts together the RIFF header and the samples byte by byte, so the result does not
 * depend on the machine's byte order; WriteBytes stores given content unchanged, for files that
 * are meant to be broken.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_audio {

/// Writes a 16-bit PCM WAV file of a quiet sine tone: `seconds` long at `frequency` Hz with
/// `channels` channels. Small fixtures are generated this way instead of shipping binaries.
inline void WriteWav(const std::filesystem::path& file, double seconds, int frequency = 44100,
                     int channels = 1) {
    // Rounded to whole frames, so a length can be off by up to half a frame: 0.25 s at 22050 Hz is
    // 5512.5 and becomes 5513.
    const auto frames = static_cast<uint32_t>(std::lround(seconds * frequency));
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2u;
    std::vector<char> bytes;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(frequency));
    put32(static_cast<uint32_t>(frequency * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        // The parameter `frequency` is the sample rate; the tone itself stays at 440 Hz. The peak
        // of 2000 is far below the 16-bit limit of 32767.
        const auto sample =
            static_cast<int16_t>(2000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / frequency));
        // Channels are interleaved, and every channel of a frame gets the same sample.
        for (int c = 0; c < channels; ++c) put16(static_cast<uint16_t>(sample));
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

}  // namespace testing_audio
