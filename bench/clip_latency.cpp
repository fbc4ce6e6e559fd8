// Prints how quickly the clip player starts a clip and how much a run of clips costs
// beyond the clips' own lengths. Runs on SDL's dummy audio driver unless SDL_AUDIODRIVER
// names another (for instance "disk" with SDL_DISKAUDIOFILE).
//   first sample: from the playClip call to the first sample handed to the device
//   run overhead: wall time of a run of 7 clips minus the sum of their lengths, per clip;
//     the part of it that is silence between clips (as the device received it) is shown
//     apart from the emulated device's own clock drift
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformTestSupport.h"
#include "platform/SdlClipPlayer.h"
#include "platform/SystemClock.h"

namespace {

using quorvel::SdlClipPlayer;
using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const std::size_t at =
        std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return values[at];
}

void report(const char* what, const std::vector<double>& values) {
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    std::printf("%-34s mean %7.2f ms  median %7.2f  p95 %7.2f  max %7.2f  (n=%zu)\n", what, mean,
                percentile(values, 0.5), percentile(values, 0.95),
                *std::max_element(values.begin(), values.end()), values.size());
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    quorvel::platformtest::ScratchDir dir;
    // A phrase as the program speaks one: "1" "4" "point" "0" "7" "4" "mhz".
    const std::vector<std::pair<std::string, int>> phrase = {
        {"1", 180}, {"4", 200}, {"point", 260}, {"0", 220}, {"7", 210}, {"4", 200}, {"mhz", 380}};
    for (const auto& [name, ms] : phrase)
        quorvel::platformtest::writeWav("wave/" + name + ".wav", 1000, ms, 22050);
    quorvel::platformtest::writeWav("wave/tick.wav", 2000, 30);

    quorvel::SystemClock systemClock;
    SdlClipPlayer player(systemClock);
    if (!player.hasDevice()) {
        std::printf("no audio device opened (%s)\n", SDL_GetError());
        return 1;
    }
    const SDL_AudioSpec& spec = player.deviceSpec();
    std::printf("driver %s: %d Hz, %d channel(s), buffer %d frames (%.1f ms)\n",
                SDL_GetCurrentAudioDriver(), spec.freq, spec.channels, spec.samples,
                1000.0 * spec.samples / spec.freq);

    const double ticksPerMs = SDL_GetPerformanceFrequency() / 1000.0;
    // From just before the call to the first sample handed to the device.
    auto playTimed = [&](const std::string& clip) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const uint64_t called = SDL_GetPerformanceCounter();
        player.playClip(clip);
        const SdlClipPlayer::Timing t = player.lastTiming();
        return t.firstSample >= called ? (t.firstSample - called) / ticksPerMs : -1.0;
    };

    // The first play of a clip decodes and converts it; later plays use the kept copy.
    std::vector<double> cold;
    for (const char* name : {"1", "point", "0", "7", "mhz"})
        cold.push_back(playTimed(std::string("wave\\") + name));

    std::mt19937 random(7);
    std::vector<double> firstSample;
    for (int i = 0; i < 60; ++i) {
        // The previous clip has played out (so nothing queued delays this one), and calls
        // land at every phase of the device's buffer cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(30000 + random() % 12000));
        const uint64_t called = SDL_GetPerformanceCounter();
        player.playClip("wave\\tick");
        const SdlClipPlayer::Timing t = player.lastTiming();
        if (t.firstSample >= called) firstSample.push_back((t.firstSample - called) / ticksPerMs);
    }

    std::vector<double> overhead, silence, deviceOverhead;
    const auto benchStart = Clock::now();
    const auto countersAtStart = player.deviceCounters();
    const int phraseMs = std::accumulate(phrase.begin(), phrase.end(), 0,
                                         [](int sum, const auto& c) { return sum + c.second; });
    for (int run = 0; run < 12; ++run) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + run % 7));
        const auto start = Clock::now();
        const auto before = player.deviceCounters();
        for (const auto& [name, ms] : phrase) player.playClip("wave\\" + name);
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const auto after = player.deviceCounters();
        overhead.push_back((wall - phraseMs) / phrase.size());
        deviceOverhead.push_back((1000.0 * (after.frames - before.frames) / spec.freq - phraseMs) /
                                 phrase.size());
        silence.push_back(1000.0 * (after.silentFrames - before.silentFrames) / spec.freq /
                          phrase.size());
    }
    const double benchWall =
        std::chrono::duration<double, std::milli>(Clock::now() - benchStart).count();
    const double benchDevice =
        1000.0 * (player.deviceCounters().frames - countersAtStart.frames) / spec.freq;

    report("first sample after playClip", firstSample);
    report("run of 7 clips, overhead per clip", overhead);
    report("  the same in the device's time", deviceOverhead);
    report("  silence fed between the clips", silence);
    std::printf("device clock: %.1f ms of audio took %.1f ms of wall time (%+.2f%%)\n", benchDevice,
                benchWall, 100.0 * (benchWall - benchDevice) / benchDevice);
    report("first sample, first play (decoding)", cold);
    std::printf("targets: first sample within 25 ms; overhead below 1 ms per clip\n");
    return 0;
}
