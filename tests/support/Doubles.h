// Test doubles of the platform: a clip player that records what would be heard, a window
// that records its text and plays a script of messages, and a clock under the test's
// control.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/ClipPlayer.h"
#include "core/Clock.h"
#include "core/WaitWork.h"
#include "core/Window.h"

namespace quorvel::test {

class FakeClock : public Clock {
public:
    LocalDateTime now() override { return when; }
    int64_t monotonicMs() override { return ms; }
    // With a wait work set, the sleep runs it at its start and after every
    // WaitWork::kIntervalMs of the sleep, as the real clock does.
    void sleepMs(int duration) override {
        if (duration > 0) {
            if (waitWork != nullptr && !waitWork->empty()) {
                for (int left = duration; left > 0;) {
                    waitWork->run();
                    const int step = left < WaitWork::kIntervalMs ? left : WaitWork::kIntervalMs;
                    ms += step;
                    left -= step;
                }
            } else {
                ms += duration;
            }
        }
        slept += duration > 0 ? duration : 0;
        if (onSleep) onSleep(slept);
    }
    // Called after every sleep with the total slept so far (e.g. to let a late answer
    // arrive while the program waits).
    std::function<void(int64_t)> onSleep;
    // The work the program does while it waits (clips the RecordingClipPlayer plays are
    // sleeps of their duration, so they run it too).
    WaitWork* waitWork = nullptr;
    LocalDateTime when{2026, 12, 12, 9, 5, 7};
    int64_t ms = 1'000'000;
    int64_t slept = 0;
};

// Records every clip played. Clips under the normal folder "wave\" are recorded by their
// name as the program passed it ("3", "3.wav"); clips under any other folder are silent
// and recorded in `silent` with their full path. Each clip advances the clock by its
// duration (durations[name], default 0 ms).
class RecordingClipPlayer : public ClipPlayer {
public:
    explicit RecordingClipPlayer(FakeClock& clock) : clock_(clock) {}

    void playClip(const std::string& path) override;
    void playClipAsync(const std::string& path) override;
    void playClipsAsync(const std::vector<std::string>& paths) override;
    bool hasClip(const std::string& path) override;

    // The clips heard, in order ("delay" included unless skipDelay).
    std::vector<std::string> heard;
    std::vector<std::string> silent;
    std::vector<std::string> async;
    std::map<std::string, int> durations;
    // Names the voice pack lacks (hasClip false, silent when played).
    std::vector<std::string> missing;
    // When true (the default) the "delay" clip is not recorded in `heard`.
    bool skipDelay = true;
    // Called after each clip heard, e.g. to let the scripted radio act mid-speech.
    std::function<void(const std::string&)> onClip;

    // Heard clips since the given index.
    std::vector<std::string> heardSince(std::size_t index) const;
    void clear() {
        heard.clear();
        silent.clear();
        async.clear();
    }

private:
    bool isMissing(const std::string& name) const;
    FakeClock& clock_;
};

// A window that records what is drawn and delivers a script of messages. When the script
// is used up it delivers the close message, so a run always ends.
class ScriptedWindow : public Window {
public:
    void open() override {
        opened = true;
        events.push_back("open");
    }
    void close() override {
        closed = true;
        events.push_back("close");
    }
    void setFont(const std::string& face, int points, int weight) override;
    void moveText(int x, int y) override;
    void printText(std::string_view text) override;
    void startTimer(int periodMs, int timerId) override;
    void stopTimer(int timerId) override;
    void waitMessages(const Handler& handler) override;

    // Queues a message; keys are a key-down followed by its key-up.
    void post(int msgId, int msgParam = 0) { script.push_back({msgId, msgParam}); }
    void postKey(int code);
    void postTicks(int count);

    // The text printed by the last print at position (x, y), as drawn (CR LF removed), or
    // the joined texts when several prints followed one move.
    std::string textAt(int x, int y) const;

    bool opened = false, closed = false;
    std::vector<std::string> events;  // "open", "move x,y", "print text", "font face,pt,w", ...
    std::deque<std::pair<int, int>> script;
    std::map<std::pair<int, int>, std::string> rows;
    // Called before each message is delivered (e.g. to queue a radio reply).
    std::function<void(int msgId, int msgParam)> beforeMessage;

private:
    std::pair<int, int> cursor_{0, 0};
    std::pair<int, int> rowStart_{0, 0};
};

}  // namespace quorvel::test
