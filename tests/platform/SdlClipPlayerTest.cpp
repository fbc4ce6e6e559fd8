// The clip player against SDL's disk audio driver: what reaches the device, in which order,
// and how long playClip blocks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "core/WaitWork.h"
#include "platform/PlatformTestSupport.h"  // tests/platform
#include "platform/SdlClipPlayer.h"

namespace quorvel {
namespace {

using platformtest::CountingClock;
using platformtest::ScratchDir;
using platformtest::writeWav;
using Ms = std::chrono::milliseconds;

int64_t elapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - since).count();
}

// A stretch of the device output in which every sample is nearest to the same clip value
// (values are multiples of 1000; 0 is silence).
struct Stretch {
    int clip;
    int ms;
};

class SdlClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir.path() / "device.raw").c_str(), 1);
        writeWav("wave/1.wav", 1000, 120);
        writeWav("wave/2.wav", 2000, 80);
        writeWav("wave/3.wav", 3000, 100, 22050, 2);  // needs converting to the device
        writeWav("wave/help.wav", 4000, 1000);
        writeWav("wave/ef.wav", 5000, 60);
        writeWav("wave/long.wav", 6000, 400);
        player = std::make_unique<SdlClipPlayer>(clock);
        ASSERT_TRUE(player->hasDevice()) << SDL_GetError();
        const SDL_AudioSpec& spec = player->deviceSpec();
        ASSERT_EQ(spec.format, AUDIO_S16SYS);
        ASSERT_EQ(spec.channels, 1);
        frequency = spec.freq;
    }

    // Closes the device and reads back what it received, as runs of clip values with
    // the silence before the first and after the last clip left out.
    std::vector<Stretch> heard() {
        player.reset();
        std::vector<Stretch> runs;
        int current = -1, count = 0;
        auto flush = [&] {
            if (count > 0) runs.push_back({current, count * 1000 / frequency});
        };
        for (int16_t sample : platformtest::readSamples(dir.path() / "device.raw")) {
            const int clip = static_cast<int>(std::lround(sample / 1000.0));
            if (clip != current) {
                flush();
                current = clip;
                count = 0;
            }
            ++count;
        }
        flush();
        // Runs under a millisecond are the edges of a resampled clip.
        std::erase_if(runs, [](const Stretch& r) { return r.ms < 1; });
        while (!runs.empty() && runs.front().clip == 0) runs.erase(runs.begin());
        while (!runs.empty() && runs.back().clip == 0) runs.pop_back();
        return runs;
    }

    ScratchDir dir;
    CountingClock clock;
    std::unique_ptr<SdlClipPlayer> player;
    int frequency = 0;
};

TEST_F(SdlClipPlayerTest, ARunOfClipsReachesTheDeviceInOrderWithoutGaps) {
    player->playClip("wave\\1");
    player->playClip("wave\\2.wav");
    player->playClip("wave\\3");
    player->playClip("wave\\EF");  // the file is ef.wav
    player->playClip("wave\\1.wav");
    const std::vector<Stretch> runs = heard();
    ASSERT_EQ(runs.size(), 5u);
    const int expected[][2] = {{1, 120}, {2, 80}, {3, 100}, {5, 60}, {1, 120}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].clip, expected[i][0]);  // no silence between the clips
        EXPECT_NEAR(runs[i].ms, expected[i][1], 2);
    }
}

TEST_F(SdlClipPlayerTest, KeptClipsStayWithinTheirBudgetAndEveryClipStillPlays) {
    // Room for 150 ms of samples: the 120 ms clip fits, two clips do not, 400 ms never does.
    player.reset();
    const std::size_t budget = static_cast<std::size_t>(frequency) * 2 * 150 / 1000;
    player = std::make_unique<SdlClipPlayer>(clock, budget);
    const char* played[] = {"wave\\1", "wave\\2", "wave\\1", "wave\\long", "wave\\3", "wave\\1"};
    for (const char* clip : played) {
        SCOPED_TRACE(clip);
        player->playClip(clip);
        EXPECT_GT(player->cachedBytes(), 0u);
        EXPECT_LE(player->cachedBytes(), budget);
    }
    // A clip read again from its file may start after a short silence in a slow (sanitizer)
    // build; what is checked here is that each clip is heard whole and in order.
    std::vector<Stretch> runs = heard();
    std::erase_if(runs, [](const Stretch& r) { return r.clip == 0; });
    ASSERT_EQ(runs.size(), 6u);
    const int expected[][2] = {{1, 120}, {2, 80}, {1, 120}, {6, 400}, {3, 100}, {1, 120}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].clip, expected[i][0]);
        EXPECT_NEAR(runs[i].ms, expected[i][1], 2);
    }
}

TEST_F(SdlClipPlayerTest, PlayClipReturnsWhenTheClipHasBeenPlayed) {
    player->playClip("wave\\1");  // the device is running
    const auto start = std::chrono::steady_clock::now();
    player->playClip("wave\\long");
    const int64_t took = elapsedMs(start);
    // The last buffer's worth (10 ms) is left to the device, so that the next clip can
    // join it without a gap.
    EXPECT_GE(took, 400 - 25);
    EXPECT_LE(took, 400 + 300);
}

TEST_F(SdlClipPlayerTest, TheWaitWorkRunsWhileAClipPlaysToItsEnd) {
    WaitWork work;
    std::vector<std::chrono::steady_clock::time_point> runs;
    work.set([&] { runs.push_back(std::chrono::steady_clock::now()); });
    player->setWaitWork(&work);
    player->playClip("wave\\1");
    runs.clear();
    const auto start = std::chrono::steady_clock::now();
    player->playClip("wave\\long");
    const int64_t took = elapsedMs(start);
    // Every 5 ms of the 400: a blocking wait would run it once, at the start. The clip
    // still takes its own length.
    EXPECT_GE(runs.size(), 400u / WaitWork::kIntervalMs / 4);
    EXPECT_GE(took, 400 - 25);
    EXPECT_LE(took, 400 + 300);
    player->playClip("wave\\2");
    // The clips reach the device whole and without gaps, as without the work.
    const std::vector<Stretch> heardRuns = heard();
    ASSERT_EQ(heardRuns.size(), 3u);
    const int expected[][2] = {{1, 120}, {6, 400}, {2, 80}};
    for (std::size_t i = 0; i < heardRuns.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heardRuns[i].clip, expected[i][0]);
        EXPECT_NEAR(heardRuns[i].ms, expected[i][1], 2);
    }
}

TEST_F(SdlClipPlayerTest, MissingClipsAreSilentAndReturnAtOnce) {
    for (const char* clip : {"xx3", "xxs.wav", "wave\\nothere", "nofolder\\3", "wave\\"}) {
        SCOPED_TRACE(clip);
        EXPECT_FALSE(player->hasClip(clip));
        const auto start = std::chrono::steady_clock::now();
        player->playClip(clip);
        // Well below the shortest clip of the pack (80 ms), however busy the machine.
        EXPECT_LT(elapsedMs(start), 50);
    }
    std::filesystem::create_directories("wave");
    std::ofstream("wave/broken.wav") << "not a recording";
    const auto start = std::chrono::steady_clock::now();
    player->playClip("wave\\broken");
    EXPECT_LT(elapsedMs(start), 50);
    EXPECT_TRUE(heard().empty());
}

TEST_F(SdlClipPlayerTest, HelpStartedAsynchronouslyIsCutByTheNextClip) {
    auto start = std::chrono::steady_clock::now();
    player->playClipAsync("wave\\help.wav");
    // Returns without waiting for the clip (1000 ms), however busy the machine.
    EXPECT_LT(elapsedMs(start), 500);
    std::this_thread::sleep_for(Ms(150));
    start = std::chrono::steady_clock::now();
    player->playClip("wave\\2");
    EXPECT_GE(elapsedMs(start), 80 - 25);  // the clip itself still plays to its end
    const std::vector<Stretch> runs = heard();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].clip, 4);
    EXPECT_GT(runs[0].ms, 20);   // it was heard (the emulated device runs behind the wall clock)
    EXPECT_LT(runs[0].ms, 400);  // of its 1000 ms
    EXPECT_EQ(runs[1].clip, 2);
    EXPECT_NEAR(runs[1].ms, 80, 2);
}

TEST_F(SdlClipPlayerTest, AnnouncementOfSeveralClipsPlaysWholeOrIsCutByTheNext) {
    auto start = std::chrono::steady_clock::now();
    player->playClipsAsync({"wave\\2", "wave\\help.wav"});
    EXPECT_LT(elapsedMs(start), 500);  // returns without waiting for 1080 ms of speech
    std::this_thread::sleep_for(Ms(300));
    player->playClip("wave\\2");
    const std::vector<Stretch> runs = heard();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].clip, 2);
    EXPECT_NEAR(runs[0].ms, 80, 2);  // the first played whole, the second joined it
    EXPECT_EQ(runs[1].clip, 4);
    EXPECT_LT(runs[1].ms, 600);  // cut short by the next words
    EXPECT_EQ(runs[2].clip, 2);
}

TEST_F(SdlClipPlayerTest, ASilentClipDoesNotCutTheHelp) {
    // The poll cycle plays its silent meter clips while the help may be running.
    player->playClipAsync("wave\\help.wav");
    std::this_thread::sleep_for(Ms(100));
    player->playClip("xx3");
    player->playClip("wave\\nothere");
    std::this_thread::sleep_for(Ms(1600));  // the emulated device may run slow
    const std::vector<Stretch> runs = heard();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].clip, 4);
    EXPECT_NEAR(runs[0].ms, 1000, 2);
}

TEST(SdlClipPlayerWithoutDevice, AClipTakesItsOwnLengthInSilence) {
    ScratchDir dir;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    writeWav("wave/3.wav", 3000, 250, 22050);
    CountingClock clock;
    SdlClipPlayer player(clock);
    ASSERT_FALSE(player.hasDevice());
    EXPECT_TRUE(player.hasClip("wave\\3"));
    player.playClip("wave\\3");
    EXPECT_EQ(clock.ms, 250);
    player.playClip("wave\\3.wav");
    EXPECT_EQ(clock.ms, 500);
    player.playClip("wave\\4");
    player.playClipAsync("wave\\3");
    EXPECT_EQ(clock.ms, 500);
}

}  // namespace
}  // namespace quorvel
