// Test doubles of the platform.
#include "support/Doubles.h"

#include <algorithm>

namespace quorvel::test {

namespace {
const std::string kNormalFolder = "wave\\";
}

bool RecordingClipPlayer::isMissing(const std::string& name) const {
    return std::find(missing.begin(), missing.end(), name) != missing.end();
}

void RecordingClipPlayer::playClip(const std::string& path) {
    // rfind with position 0 only tests whether the path starts with the normal folder; a path
    // under any other folder is kept whole in silent and returns before the clock moves or onClip
    // runs.
    if (path.rfind(kNormalFolder, 0) != 0) {
        silent.push_back(path);
        return;
    }
    std::string name = path.substr(kNormalFolder.size());
    // A missing name returns before the sleep and onClip, so a clip the voice pack lacks takes no
    // time and is not heard.
    if (isMissing(name)) return;
    // With skipDelay, "delay" is left out of heard only; it still sleeps its duration and still
    // reaches onClip.
    if (!(skipDelay && name == "delay")) heard.push_back(name);
    auto it = durations.find(name);
    // The time passes through FakeClock::sleepMs, so a wait work set on the clock runs during the
    // clip as it would during any other sleep.
    if (it != durations.end()) clock_.sleepMs(it->second);
    if (onClip) onClip(name);
}

void RecordingClipPlayer::playClipAsync(const std::string& path) {
    // Async clips only record their name: they neither advance the clock nor check missing, and
    // paths under other folders are dropped.
    if (path.rfind(kNormalFolder, 0) == 0) async.push_back(path.substr(kNormalFolder.size()));
}

void RecordingClipPlayer::playClipsAsync(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) playClipAsync(path);
}

bool RecordingClipPlayer::hasClip(const std::string& path) {
    if (path.rfind(kNormalFolder, 0) != 0) return false;
    return !isMissing(path.substr(kNormalFolder.size()));
}

std::vector<std::string> RecordingClipPlayer::heardSince(std::size_t index) const {
    // An index at or past the end gives an empty list instead of an iterator past the end.
    if (index >= heard.size()) return {};
    return std::vector<std::string>(heard.begin() + static_cast<long>(index), heard.end());
}

void ScriptedWindow::setFont(const std::string& face, int points, int weight) {
    events.push_back("font " + face + "," + std::to_string(points) + "," + std::to_string(weight));
}

void ScriptedWindow::moveText(int x, int y) {
    cursor_ = {x, y};
    rowStart_ = cursor_;
    // Each move starts a fresh row under its exact position, so a second move to the same point
    // replaces its text while prints after one move are joined.
    rows[rowStart_].clear();
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
}

void ScriptedWindow::printText(std::string_view text) {
    std::string drawn(text);
    // Only a trailing CR LF is removed: "ab\r\n" is drawn as "ab", while a lone "\r" or a CR LF
    // inside the text stays.
    if (drawn.size() >= 2 && drawn.compare(drawn.size() - 2, 2, "\r\n") == 0)
        drawn.resize(drawn.size() - 2);
    rows[rowStart_] += drawn;
    events.push_back("print " + drawn);
}

void ScriptedWindow::startTimer(int periodMs, int timerId) {
    events.push_back("timer start " + std::to_string(periodMs) + "," + std::to_string(timerId));
}

void ScriptedWindow::stopTimer(int timerId) {
    events.push_back("timer stop " + std::to_string(timerId));
}

void ScriptedWindow::postKey(int code) {
    post(msg::kKeyDown, code);
    post(msg::kKeyUp, code);
}

void ScriptedWindow::postTicks(int count) {
    for (int i = 0; i < count; ++i) post(msg::kTimer, 1);
}

void ScriptedWindow::waitMessages(const Handler& handler) {
    if (script.empty()) script.push_back({msg::kClose, 0});
    std::deque<std::pair<int, int>> batch;
    // Swapping the script out first means messages posted by beforeMessage or the handler wait for
    // the next call.
    batch.swap(script);
    for (auto [id, param] : batch) {
        if (beforeMessage) beforeMessage(id, param);
        handler(id, param);
    }
}

std::string ScriptedWindow::textAt(int x, int y) const {
    auto it = rows.find({x, y});
    return it == rows.end() ? std::string() : it->second;
}

}  // namespace quorvel::test
