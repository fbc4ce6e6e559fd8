// Playing clips through one open SDL audio device.
#include "platform/SdlClipPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "speech/ClipPath.h"

namespace quorvel {
namespace {

// Mono 16-bit at 44.1 kHz in buffers of 10 ms: the device is asked for the shape of the
// voice clips, and a short buffer keeps the start of a clip prompt. The buffer size is not
// left to the driver: SDL rebuffers for a device that wants another (letting the driver
// change it crashes SDL 2.26's dummy driver when the device closes).
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 441;
// How long past its own length a clip may take before the device is given up as stuck.
constexpr auto kStallGrace = std::chrono::milliseconds(1000);

int bytesPerFrame(const SDL_AudioSpec& spec) {
    return std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels);
}

}  // namespace

SdlClipPlayer::SdlClipPlayer(Clock& clock, std::size_t cacheBytes)
    : clock_(clock), cacheBudget_(cacheBytes) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        deviceProblem_ = std::string("no audio driver could be started: ") + SDL_GetError();
        return;
    }
    audioStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlClipPlayer::feed;
    wanted.userdata = this;
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ != 0) {
        SDL_PauseAudioDevice(device_, 0);
    } else {
        const char* driver = SDL_GetCurrentAudioDriver();
        deviceProblem_ = std::string("the default device of the audio driver ") +
                         (driver != nullptr ? driver : "(none)") +
                         " did not open: " + SDL_GetError();
    }
}

SdlClipPlayer::~SdlClipPlayer() {
    if (device_ != 0) {
        // Let the tail of the last clip reach the device before it closes.
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::milliseconds(200), [this] {
            return std::none_of(queue_.begin(), queue_.end(),
                                [](const Playing& p) { return !p.async; });
        });
        lock.unlock();
        SDL_Delay(static_cast<Uint32>(2 * spec_.samples * 1000 / std::max(1, spec_.freq)));
        SDL_CloseAudioDevice(device_);
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlClipPlayer::hasClip(const std::string& path) {
    return !resolveClipFile(path).empty();
}

std::shared_ptr<const SdlClipPlayer::Clip> SdlClipPlayer::load(const std::string& path) {
    const std::string file = resolveClipFile(path);
    if (file.empty()) return nullptr;
    if (auto found = cache_.find(file); found != cache_.end()) {
        found->second.lastUse = ++useCount_;
        return found->second.clip;
    }

    SDL_AudioSpec wav{};
    Uint8* decoded = nullptr;
    Uint32 decodedLength = 0;
    if (SDL_LoadWAV(file.c_str(), &wav, &decoded, &decodedLength) == nullptr) return nullptr;

    auto clip = std::make_shared<Clip>();
    const SDL_AudioSpec& target = device_ != 0 ? spec_ : wav;
    SDL_AudioCVT cvt{};
    const int build = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, target.format,
                                        target.channels, target.freq);
    if (build < 0) {
        SDL_FreeWAV(decoded);
        return nullptr;
    }
    if (build == 0) {
        clip->samples.assign(decoded, decoded + decodedLength);
    } else {
        std::vector<Uint8> work(static_cast<std::size_t>(decodedLength) * cvt.len_mult);
        std::memcpy(work.data(), decoded, decodedLength);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(decodedLength);
        if (SDL_ConvertAudio(&cvt) != 0) {
            SDL_FreeWAV(decoded);
            return nullptr;
        }
        // Kept at its exact size: the work buffer is several times larger than the result.
        clip->samples.assign(work.begin(), work.begin() + cvt.len_cvt);
    }
    SDL_FreeWAV(decoded);

    const int frameBytes = bytesPerFrame(target);
    clip->samples.resize(clip->samples.size() - clip->samples.size() % frameBytes);
    const int64_t frames = static_cast<int64_t>(clip->samples.size() / frameBytes);
    clip->durationMs = target.freq > 0 ? (frames * 1000 + target.freq - 1) / target.freq : 0;

    keep(file, clip);
    return clip;
}

void SdlClipPlayer::keep(const std::string& file, const std::shared_ptr<const Clip>& clip) {
    const std::size_t size = clip->samples.size();
    if (size > cacheBudget_ || size > kLongestKeptClipBytes) return;  // read each time
    // The clips used longest ago make room; a clip still playing stays alive in the queue.
    while (cachedBytes_ + size > cacheBudget_ && !cache_.empty()) {
        auto oldest = std::min_element(
            cache_.begin(), cache_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        cachedBytes_ -= oldest->second.clip->samples.size();
        cache_.erase(oldest);
    }
    cache_[file] = Cached{clip, ++useCount_};
    cachedBytes_ += size;
}

uint64_t SdlClipPlayer::start(std::shared_ptr<const Clip> clip, bool async) {
    std::lock_guard lock(mutex_);
    // Starting any clip cuts an asynchronous one short; a synchronous clip's last few
    // milliseconds still queued are left to play so that the next clip joins them.
    std::erase_if(queue_, [](const Playing& p) { return p.async; });
    const uint64_t sequence = ++nextSequence_;
    const uint64_t now = SDL_GetPerformanceCounter();
    queue_.push_back(Playing{std::move(clip), 0, sequence, async, now});
    timing_ = Timing{now, 0};
    return sequence;
}

void SdlClipPlayer::playClip(const std::string& path) {
    auto clip = load(path);
    if (!clip || clip->samples.empty()) return;  // a missing clip is silent and cuts nothing
    if (device_ == 0) {
        clock_.sleepMs(static_cast<int>(clip->durationMs));
        return;
    }
    const int64_t durationMs = clip->durationMs;
    const uint64_t sequence = start(std::move(clip), false);
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(durationMs) + kStallGrace;
    std::unique_lock lock(mutex_);
    const auto playedOut = [&] { return releasedSequence_ >= sequence; };
    bool done = false;
    if (waitWork_ == nullptr || waitWork_->empty()) {
        done = released_.wait_until(lock, giveUp, playedOut);
    } else {
        // The wait is cut into short stretches with the work between them, run without
        // the lock: the device's thread goes on feeding the clip meanwhile.
        const auto slice = std::chrono::milliseconds(WaitWork::kIntervalMs);
        for (;;) {
            lock.unlock();
            waitWork_->run();
            lock.lock();
            const auto now = std::chrono::steady_clock::now();
            if (playedOut() || now >= giveUp) {
                done = playedOut();
                break;
            }
            if (released_.wait_until(lock, std::min(giveUp, now + slice), playedOut)) {
                done = true;
                break;
            }
        }
    }
    if (done) return;
    // The device has stopped taking samples (unplugged, or its server went away): drop
    // what is queued and carry on with timed silence rather than hang the program.
    queue_.clear();
    releasedSequence_ = nextSequence_;
    lock.unlock();
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    cache_.clear();  // the kept clips are in the closed device's format
    cachedBytes_ = 0;
}

void SdlClipPlayer::playClipAsync(const std::string& path) {
    auto clip = load(path);
    if (!clip || clip->samples.empty() || device_ == 0) return;
    start(std::move(clip), true);
}

void SdlClipPlayer::playClipsAsync(const std::vector<std::string>& paths) {
    if (device_ == 0) return;
    std::vector<std::shared_ptr<const Clip>> clips;
    for (const std::string& path : paths) {
        auto clip = load(path);
        if (clip && !clip->samples.empty()) clips.push_back(std::move(clip));
    }
    if (clips.empty()) return;
    start(std::move(clips.front()), true);
    std::lock_guard lock(mutex_);
    const uint64_t now = SDL_GetPerformanceCounter();
    for (std::size_t i = 1; i < clips.size(); ++i)
        queue_.push_back(Playing{std::move(clips[i]), 0, ++nextSequence_, true, now});
}

SdlClipPlayer::DeviceCounters SdlClipPlayer::deviceCounters() const {
    return DeviceCounters{framesFed_.load(), silentFramesFed_.load()};
}

SdlClipPlayer::Timing SdlClipPlayer::lastTiming() const {
    std::lock_guard lock(mutex_);
    return timing_;
}

void SDLCALL SdlClipPlayer::feed(void* self, Uint8* stream, int length) {
    static_cast<SdlClipPlayer*>(self)->feed(stream, length);
}

void SdlClipPlayer::feed(Uint8* stream, int length) {
    const std::size_t wanted = length > 0 ? static_cast<std::size_t>(length) : 0;
    std::size_t filled = 0;
    bool released = false;
    {
        std::lock_guard lock(mutex_);
        while (filled < wanted && !queue_.empty()) {
            Playing& front = queue_.front();
            if (front.position == 0 && front.requested == timing_.requested)
                timing_.firstSample = SDL_GetPerformanceCounter();
            const std::size_t size = front.clip->samples.size();
            const std::size_t count = std::min(wanted - filled, size - front.position);
            std::memcpy(stream + filled, front.clip->samples.data() + front.position, count);
            filled += count;
            front.position += count;
            if (front.position >= size) {
                releasedSequence_ = std::max(releasedSequence_, front.sequence);
                released = true;
                queue_.pop_front();
            }
        }
        // A clip whose rest fits into the next buffer counts as played out: its caller
        // goes on and queues the next clip, which then follows without a gap.
        if (!queue_.empty()) {
            const Playing& front = queue_.front();
            if (front.clip->samples.size() - front.position <= wanted &&
                front.sequence > releasedSequence_) {
                releasedSequence_ = front.sequence;
                released = true;
            }
        }
    }
    if (filled < wanted) std::memset(stream + filled, spec_.silence, wanted - filled);
    const int frameBytes = bytesPerFrame(spec_);
    framesFed_ += wanted / frameBytes;
    silentFramesFed_ += (wanted - filled) / frameBytes;
    if (released) released_.notify_all();
}

}  // namespace quorvel
