// The set-up's files: the port link and the configuration, each written only where
// nothing is there yet, or with "--write".
#include "app/SetupFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Startup.h"

namespace quorvel {

namespace {

namespace fs = std::filesystem;

const char* const kConfigName = "quorvel.cfg";
const char* const kBackupName = "quorvel.cfg.bak";

// The name of the link in the working folder, "COM3", with no blank.
std::string portEntry() {
    return "COM" + std::to_string(kSetupPort);
}

// Line 1 and line 2 as a set-up writes them.
std::string portLine() {
    return "COM " + std::to_string(kSetupPort);
}
std::string speedLine(int speed) {
    // "Speed " takes six characters, so the number starts at the seventh, where configSpeed reads
    // it (kSpeedColumn).
    return "Speed " + std::to_string(speed);
}

// A text split into lines, each keeping its own ending ("\r\n", "\n", "\r" or none).
std::vector<std::string> linesWithEndings(const std::string& text) {
    // "a\r\nb\nc" gives "a\r\n", "b\n" and "c". Empty text gives no lines. "\n\r" counts as two
    // endings.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // The bound check keeps a "\r" at the very end from reading past the text.
        end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string withoutEnding(const std::string& line) {
    // With no ending, find_first_of gives npos and the whole line is kept.
    return line.substr(0, line.find_first_of("\r\n"));
}

std::string endingOf(const std::string& line, const std::string& fallback) {
    const std::size_t p = line.find_first_of("\r\n");
    // The fallback covers a last line that has no ending of its own.
    return p == std::string::npos ? fallback : line.substr(p);
}

bool readWhole(const fs::path& path, std::string& text) {
    // Binary mode keeps every "\r", so the rewrite can give each line back its own ending.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Writes `text` to `path` through a file beside it that is then renamed over it, so a
// failure leaves the old file.
bool replaceWhole(const fs::path& path, const std::string& text, std::string& error) {
    // The side file is "<name>.new". trunc drops anything a failed earlier run left there.
    const fs::path side = path.string() + ".new";
    {
        std::ofstream out(side, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the check makes a failed write show here, not only when the stream
        // closes.
        out.flush();
        if (!out) {
            error = "cannot write " + side.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    std::error_code ec;
    if (fs::exists(path)) {
        // An existing file's permission bits are put on the side file, so the replaced file keeps
        // its mode.
        fs::permissions(side, fs::status(path).permissions(), ec);
    }
    fs::rename(side, path, ec);
    // When the rename fails, the side file is removed and the old file stays as it was.
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(side, ec);
        return false;
    }
    return true;
}

void setUpLink(const fs::path& folder, const std::string& port, bool write,
               SetupFilesResult& result) {
    const fs::path link = folder / portEntry();
    std::error_code ec;
    // is_symlink is asked first, so a link whose target is gone still counts as present.
    const bool present = fs::is_symlink(link, ec) || fs::exists(link, ec);
    if (present) {
        // For a plain file, `now` carries " (not a link)" and so never equals a port. Such a file
        // is listed as differing, or replaced under --write.
        const std::string now = fs::is_symlink(link, ec) ? fs::read_symlink(link, ec).string()
                                                         : link.string() + " (not a link)";
        if (now == port) {
            result.said.push_back(portEntry() + " already leads to " + port);
            return;
        }
        if (!write) {
            result.differences.push_back(portEntry() + " leads to " + now + ", the radio is on " +
                                         port);
            return;
        }
        // The old entry must go first: create_symlink fails when the name already exists.
        fs::remove(link, ec);
        if (ec) {
            result.error = "cannot replace " + link.string() + ": " + ec.message();
            return;
        }
    }
    // The link holds `port` as given, so a later run compares the text of the two paths.
    fs::create_symlink(port, link, ec);
    if (ec) {
        result.error = "cannot make " + link.string() + ": " + ec.message();
        return;
    }
    result.said.push_back(portEntry() + " now leads to " + port);
}

void setUpConfiguration(const fs::path& folder, int speed, bool write, SetupFilesResult& result) {
    const fs::path config = folder / kConfigName;
    std::string text;
    // A file that cannot be read is treated as missing and gets a fresh configuration.
    if (!readWhole(config, text)) {
        if (replaceWhole(config, newConfiguration(speed), result.error)) {
            result.said.push_back("wrote " + config.string() + ": radio on " + portEntry() +
                                  " at " + std::to_string(speed) + ", relay off, debug off");
        }
        return;
    }
    std::vector<std::string> lines = linesWithEndings(text);
    while (lines.size() < 2) lines.push_back("");
    const std::string line1 = withoutEnding(lines[0]), line2 = withoutEnding(lines[1]);
    // Both values are read the way readConfiguration reads them, so what the set-up compares is
    // what the program will use.
    const int port = configPortNumber(line1, kPortLineTwoDigitLength);
    const int fileSpeed = configSpeed(line2);
    std::vector<std::string> differs;
    if (port != kSetupPort) {
        differs.push_back("line 1 (`" + line1 + "`) gives COM" + std::to_string(port) +
                          ", the radio is on " + portEntry());
    }
    if (fileSpeed != speed) {
        differs.push_back("line 2 (`" + line2 + "`) gives speed " + std::to_string(fileSpeed) +
                          ", the radio answered at " + std::to_string(speed));
    }
    if (differs.empty()) {
        result.said.push_back(config.string() + " already has the radio on " + portEntry() +
                              " at " + std::to_string(speed));
        return;
    }
    if (!write) {
        result.differences.insert(result.differences.end(), differs.begin(), differs.end());
        return;
    }
    const std::string ending = endingOf(lines[0], "\r\n");
    lines[0] = portLine() + endingOf(lines[0], ending);
    lines[1] = speedLine(speed) + endingOf(lines[1], ending);
    std::string rewritten;
    for (const std::string& line : lines) rewritten += line;
    // The backup holds the original text and is written first; if it fails, the configuration is
    // not touched.
    if (!replaceWhole(folder / kBackupName, text, result.error)) return;
    if (!replaceWhole(config, rewritten, result.error)) return;
    result.said.push_back("rewrote lines 1 and 2 of " + config.string() + " (the old file is " +
                          (folder / kBackupName).string() + ")");
}

}  // namespace

std::string newConfiguration(int speed) {
    const std::vector<std::string> lines = {
        portLine(),  speedLine(speed), "SWR 1",       "ATU 0",    "PwrOff 0", "Rpt10 -100",
        "Rpt6 -500", "Rpt2 -600",      "Rpt70 -7600", "Relay: 0", "Debug 0",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

SetupFilesResult writeSetupFiles(const std::string& folder, const std::string& port, int speed,
                                 bool write) {
    SetupFilesResult result;
    // The link comes first. The configuration is only looked at when the link gave no error.
    setUpLink(folder, port, write, result);
    if (result.error.empty()) setUpConfiguration(folder, speed, write, result);
    // ok is false for an error and also for any difference left by a run without --write.
    result.ok = result.error.empty() && result.differences.empty();
    return result;
}

}  // namespace quorvel
