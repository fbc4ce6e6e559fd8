// Helpers for the platform tests: where the simulated radio is, a temporary working
// directory, a tiny WAV writer and a clock that only counts the sleeps asked of it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Clock.h"

namespace quorvel::platformtest {

// The simulated radio, built beside the test programs' folder.
inline std::filesystem::path simulatorBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "ftx-sim";
}

class ScratchDir {
public:
    ScratchDir() : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-platform-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        std::filesystem::current_path(path_);
    }
    ~ScratchDir() {
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
inline void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A 16-bit PCM WAV file holding one constant sample value, so that a clip can be told
// apart from the others in what the audio device received.
inline void writeWav(const std::filesystem::path& file, int16_t value, int ms,
                     int frequency = 44100, int channels = 1) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(frequency) * ms / 1000);
    const uint32_t dataBytes = frames * channels * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(frequency));
    put32(out, static_cast<uint32_t>(frequency * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (uint32_t i = 0; i < frames * channels; ++i) put16(out, static_cast<uint16_t>(value));
}

inline std::vector<int16_t> readSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> samples;
    char pair[2];
    while (in.read(pair, 2))
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(pair[0]) |
                                               (static_cast<uint8_t>(pair[1]) << 8)));
    return samples;
}

class CountingClock : public Clock {
public:
    LocalDateTime now() override { return {}; }
    int64_t monotonicMs() override { return ms; }
    void sleepMs(int duration) override {
        if (duration > 0) ms += duration;
    }
    int64_t ms = 0;
};

}  // namespace quorvel::platformtest
