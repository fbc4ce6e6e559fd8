// The clip player on SDL2 audio. Clips are decoded and converted to the device's format
// when first played and kept, up to a fixed number of bytes: the clips used longest ago
// make room for new ones, so memory stays flat however much of a voice pack is heard
// (the often-heard digits and units stay kept). A very long recording (the spoken help)
// is read again each time it is played. The device stays open and is fed from a queue of
// clips, so a run of clips plays without gaps; without a device every clip is a timed
// silence of its length.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ClipPlayer.h"
#include "core/Clock.h"
#include "core/WaitWork.h"

namespace quorvel {

class SdlClipPlayer : public ClipPlayer {
public:
    // Opens the default audio device; when none opens the player stays in the timed
    // silence mode.
    static constexpr std::size_t kDefaultCacheBytes = 2 * 1024 * 1024;
    static constexpr std::size_t kLongestKeptClipBytes = 1024 * 1024;  // 12 s at 44.1 kHz
    explicit SdlClipPlayer(Clock& clock, std::size_t cacheBytes = kDefaultCacheBytes);
    // The work done while a clip plays to its end, every WaitWork::kIntervalMs (without a
    // device the clock's sleep runs it).
    void setWaitWork(WaitWork* waitWork) { waitWork_ = waitWork; }
    ~SdlClipPlayer() override;

    void playClip(const std::string& path) override;
    void playClipAsync(const std::string& path) override;
    void playClipsAsync(const std::vector<std::string>& paths) override;
    bool hasClip(const std::string& path) override;

    bool hasDevice() const { return device_ != 0; }
    // Why no device is open: the audio driver tried and its error; empty with a device.
    const std::string& deviceProblem() const { return deviceProblem_; }
    const SDL_AudioSpec& deviceSpec() const { return spec_; }

    // When the last clip started was handed to the player and when its first sample went
    // to the device (SDL performance counter ticks; 0 while not yet).
    struct Timing {
        uint64_t requested = 0;
        uint64_t firstSample = 0;
    };
    Timing lastTiming() const;

    // Frames handed to the device so far, and how many of them were silence because no
    // clip was queued.
    struct DeviceCounters {
        uint64_t frames = 0;
        uint64_t silentFrames = 0;
    };
    DeviceCounters deviceCounters() const;

    // Bytes of decoded samples kept for the next play of their clips.
    std::size_t cachedBytes() const { return cachedBytes_; }

private:
    struct Clip {
        std::vector<Uint8> samples;  // in the device's format (or as decoded, without one)
        int64_t durationMs = 0;
    };
    struct Playing {
        std::shared_ptr<const Clip> clip;
        std::size_t position = 0;
        uint64_t sequence = 0;
        bool async = false;
        uint64_t requested = 0;
    };

    struct Cached {
        std::shared_ptr<const Clip> clip;
        uint64_t lastUse = 0;
    };

    std::shared_ptr<const Clip> load(const std::string& path);
    void keep(const std::string& file, const std::shared_ptr<const Clip>& clip);
    uint64_t start(std::shared_ptr<const Clip> clip, bool async);
    static void SDLCALL feed(void* self, Uint8* stream, int length);
    void feed(Uint8* stream, int length);

    Clock& clock_;
    WaitWork* waitWork_ = nullptr;
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::string deviceProblem_;
    SDL_AudioSpec spec_{};
    std::size_t cacheBudget_;
    std::map<std::string, Cached> cache_;
    std::size_t cachedBytes_ = 0;
    uint64_t useCount_ = 0;

    // Shared with the device's feeding thread.
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::deque<Playing> queue_;
    uint64_t nextSequence_ = 0;
    uint64_t releasedSequence_ = 0;  // every clip up to this one is (as good as) played out
    Timing timing_;
    std::atomic<uint64_t> framesFed_{0};
    std::atomic<uint64_t> silentFramesFed_{0};
};

}  // namespace quorvel
