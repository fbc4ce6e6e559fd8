// "quorvel --check": the configuration read back line by line. The program reads each
// line by character position, so a label one character wider or narrower than the usual
// one moves the value; the check compares what is read with the number the line most
// probably means (its last number, after the label) and says where the value is read from.
#include "app/ConfigCheck.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/PortProblems.h"
#include "app/Startup.h"
#include "commands/BandPlan.h"
#include "core/LineFile.h"
#include "core/Text.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

constexpr int kConfigLines = 11;
constexpr int kPortLine = 1, kSpeedLine = 2, kSwrLine = 3, kTunerLine = 4, kPowerOffLine = 5;
constexpr int kFirstRepeaterLine = 6, kLastRepeaterLine = 9, kRelayLine = 10, kDebugLine = 11;
// The band of each repeater line (6-9).
constexpr std::array<int, 4> kRepeaterBands = {10, 11, 12, 13};
constexpr std::array<const char*, 4> kRepeaterBandNames = {"10 m", "6 m", "2 m", "70 cm"};

bool isSeparator(char c) {
    // Blanks, ":" and "=" all end a word, so "speed = 9600", "speed:9600" and "speed 9600" each
    // yield the word "9600".
    return std::isspace(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '=';
}

// The value part of a line as its writer most probably meant it: the last word (words
// are separated by blanks, ":" or "="), without a label glued to its front ("COM3" gives
// "3"), and from its last sign on where it has one ("RPT11-500" gives "-500").
std::string meantValue(const std::string& line) {
    // Trailing separators are skipped, then the word is taken back to the previous separator. For
    // example, "COM3" has no sign and its first digit at 3, giving "3", while "baud 38,400" gives
    // "38400". "RPT11-500" returns "-500" at once, and "COM3a" gives "" because "a" is neither a
    // digit nor a grouping mark.
    std::size_t end = line.size();
    while (end > 0 && isSeparator(line[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && !isSeparator(line[start - 1])) --start;
    std::string word = line.substr(start, end - start);
    const std::size_t sign = word.find_last_of("+-");
    // A signed part is returned as it stands, letters and all; checkRepeaterLine validates its
    // digits itself.
    if (sign != std::string::npos) return word.substr(sign);
    const std::size_t firstDigit = word.find_first_of("0123456789");
    if (firstDigit == std::string::npos) return "";
    // Letters of a label run into the value ("COM3"); grouping marks inside a number
    // ("38,400") are the writer's, not part of the value.
    std::string value;
    for (char c : word.substr(firstDigit)) {
        if (c >= '0' && c <= '9')
            value += c;
        else if (c != ',' && c != '.' && c != '_' && c != '\'')
            return "";
    }
    return value;
}

// The meant whole number, or -1 when the line shows none.
long meantNumber(const std::string& line) {
    const std::string value = meantValue(line);
    // Nine digits at most, so std::stol cannot overflow even where long has 32 bits.
    if (!allDigits(value) || value.size() > 9) return -1;
    return std::stol(value);
}

// Where lines 1 and 10 read their port number: the last two characters of a line of
// exactly `twoDigitLength`, else the last one.
int portColumn(const std::string& line, int twoDigitLength) {
    // Columns count from 1: in a line of length L, the last two characters start at L - 1 and the
    // last one is at L. An empty line gives 0, which max raises to 1.
    return std::max(1, len(line) == twoDigitLength ? len(line) - 1 : len(line));
}

std::string portName(int n) {
    return "COM" + std::to_string(n);
}

void checkPortLine(ConfigLineCheck& c, int port, bool zeroMeansNone, const char* what) {
    // The warnings exclude each other, and the first match wins. Zero where a port is required
    // comes first, then a number outside 1 to 256, then a readable number on the line that differs
    // from the one read. With zeroMeansNone, 0 reads as "no relay".
    c.reading = (zeroMeansNone && port == 0) ? std::string("no ") + what
                                             : std::string(what) + " on " + portName(port);
    const long meant = meantNumber(c.text);
    if (port == 0 && !zeroMeansNone)
        c.warning = "no port number";
    else if (port < 0 || port > 256)
        c.warning = "not a port number (1 to 256)";
    else if (meant >= 0 && meant != port)
        c.warning = "the line shows " + std::to_string(meant);
}

void checkSpeedLine(ConfigLineCheck& c, int speed) {
    c.reading = "speed " + std::to_string(speed);
    const long meant = meantNumber(c.text);
    // Here, unlike the other checks, both warnings can apply and are joined by "; ". A line read
    // as 9601 that shows 9600 gets both.
    const bool radioSpeed = std::find(radio::kRadioCatSpeeds.begin(), radio::kRadioCatSpeeds.end(),
                                      speed) != radio::kRadioCatSpeeds.end();
    if (!radioSpeed) {
        c.warning = "not a serial speed of the radio (4800, 9600, 19200, 38400, 57600 or 115200)";
    }
    if (meant >= 0 && meant != speed) {
        c.warning +=
            std::string(c.warning.empty() ? "" : "; ") + "the line shows " + std::to_string(meant);
    }
}

// A one-character setting (lines 3, 4, 5, 11): `reading` names the value read.
void checkFlagLine(ConfigLineCheck& c, int value, int highest, const std::string& reading) {
    c.reading = reading;
    const long meant = meantNumber(c.text);
    // An out-of-range value gives only the range warning; any mismatch with the line is not
    // reported.
    if (value < 0 || value > highest) {
        c.warning = "not a setting (0 to " + std::to_string(highest) + ")";
    } else if (meant >= 0 && meant != value) {
        c.warning = "the line shows " + std::to_string(meant);
    }
}

void checkRepeaterLine(ConfigLineCheck& c, App& app, int index) {
    const RepeaterBand band = repeaterBand(app, kRepeaterBands[index]);
    // Shift and offset are taken back from the band as the program holds them. Only "+" counts as
    // up, and only the offset's whole kHz are compared.
    const bool up = band.shift->str() == "+";
    const int offsetKhz = wholePart(val(band.offset->str()));
    c.reading = std::string(kRepeaterBandNames[index]) + " repeater shift " +
                (up ? "up " : "down ") + std::to_string(offsetKhz) + " kHz";
    const std::string meant = meantValue(c.text);
    if (meant.empty()) return;
    // A meant value without a sign counts as down. For example, if the program read up 600 and the
    // line shows "-500", meantUp is false and 500 differs from 600, so the warning says "down 500
    // kHz".
    const bool meantUp = meant[0] == '+';
    const std::string meantDigits = (meant[0] == '+' || meant[0] == '-') ? meant.substr(1) : meant;
    // No meant value, or a signed part that is not a number of nine digits or fewer, means no
    // warning at all.
    if (!allDigits(meantDigits) || meantDigits.size() > 9) return;
    const long meantKhz = std::stol(meantDigits);
    if (meantUp != up || meantKhz != offsetKhz) {
        c.warning = std::string("the line shows ") + (meantUp ? "up " : "down ") +
                    std::to_string(meantKhz) + " kHz";
    }
}

// The file is read again as plain text, one entry per configuration line. When it cannot be opened
// the result is empty, and every line is then checked as "".
std::vector<std::string> rawLines(const std::string& fileName) {
    std::vector<std::string> lines;
    LineFile file;
    if (!openFile(file, fileName, "R")) return lines;
    for (int i = 0; i < kConfigLines; ++i) lines.push_back(readLine(file));
    closeFile(file);
    return lines;
}

}  // namespace

// A missing file or an older layout is never as meant; otherwise every line check must carry no
// warning.
bool ConfigCheck::allAsMeant() const {
    if (!found || olderLayout) return false;
    return std::all_of(lines.begin(), lines.end(),
                       [](const ConfigLineCheck& c) { return c.warning.empty(); });
}

ConfigCheck checkConfiguration(App& app, const std::string& fileName) {
    // readConfiguration runs first so that app holds the values a run would use. The raw text is
    // then read separately, and each line's reading is set against what its text most probably
    // means. A missing file returns with found false, and an older layout returns before any line
    // is checked.
    ConfigCheck check;
    const ConfigResult result = readConfiguration(app, fileName);
    if (result == ConfigResult::Missing) return check;
    check.found = true;
    if (result == ConfigResult::OlderLayout) {
        check.olderLayout = true;
        return check;
    }
    const std::vector<std::string> text = rawLines(fileName);
    for (int n = 1; n <= kConfigLines; ++n) {
        ConfigLineCheck c;
        c.line = n;
        // Lines past the end of the file are checked as empty text.
        c.text = n <= static_cast<int>(text.size()) ? text[n - 1] : "";
        switch (n) {
            case kPortLine:
                c.valueStarts = portColumn(c.text, kPortLineTwoDigitLength);
                checkPortLine(c, app.comPort, false, "radio");
                break;
            case kSpeedLine:
                c.valueStarts = kSpeedColumn;
                checkSpeedLine(c, app.baudRate);
                break;
            case kSwrLine:
                c.valueStarts = kSwrColumn;
                checkFlagLine(c, app.swrReport, 1,
                              app.swrReport == 1 ? "SWR spoken while tuning" : "no SWR speech");
                break;
            case kTunerLine: {
                static const std::array<const char*, 3> kTuner = {"tuner on", "tuner off",
                                                                  "tuner and carrier"};
                c.valueStarts = kTunerColumn;
                const int v = app.tunerMode;
                checkFlagLine(c, v, 2,
                              v >= 0 && v <= 2 ? kTuner[v] : "tuner setting " + std::to_string(v));
                break;
            }
            case kPowerOffLine:
                c.valueStarts = kPowerOffColumn;
                checkFlagLine(c, app.powerOffAtExit, 1,
                              app.powerOffAtExit == 1 ? "radio switched off at exit"
                                                      : "radio left on at exit");
                break;
            case kRelayLine:
                c.valueStarts = portColumn(c.text, kRelayLineTwoDigitLength);
                checkPortLine(c, app.relayPort, true, "relay");
                break;
            case kDebugLine:
                c.valueStarts = kDebugColumn;
                checkFlagLine(c, app.debugLog, 1,
                              app.debugLog == 1 ? "debug log on" : "debug log off");
                break;
            default: {
                const int index = n - kFirstRepeaterLine;
                c.valueStarts = kRepeaterSignColumns[index];
                checkRepeaterLine(c, app, index);
                break;
            }
        }
        // Keeps the repeater line range and the two band tables the same size.
        static_assert(kLastRepeaterLine - kFirstRepeaterLine + 1 == kRepeaterBands.size());
        check.lines.push_back(c);
    }
    return check;
}

std::string describeConfigLine(const ConfigLineCheck& line) {
    std::string out =
        "line " + std::to_string(line.line) + ", `" + line.text + "`: " + line.reading;
    if (!line.warning.empty()) {
        out += ", " + line.warning + "; the value starts at character " +
               std::to_string(line.valueStarts);
    }
    return out;
}

}  // namespace quorvel

namespace quorvel {

namespace {

// Opens port n as a run would and says whether it can be used.
bool checkPort(App& app, int n, std::FILE* out) {
    const std::string entry = "COM" + std::to_string(n);
    // Only a return of 1 counts as opened. The port is closed again at once, so the check does not
    // keep it. On failure the printed reason is the status's problem text when it names one, and
    // the "portmiss" clip is spoken.
    if (app.ports.openPort(n, app.baudRate) == 1) {
        std::fprintf(out, "%s: opens (%s)\n", entry.c_str(),
                     app.ports.openStatus(n).device.c_str());
        app.ports.closePort(n);
        return true;
    }
    const PortStatus status = app.ports.openStatus(n);
    std::fprintf(
        out, "%s: %s\n", entry.c_str(),
        status.problem == PortProblem::None ? "cannot be opened" : portProblemText(status).c_str());
    playClip(app, "portmiss");
    return false;
}

}  // namespace

// Each line's description is printed, with "line N wrong" spoken for each warning. The radio and
// relay ports are then tried, and a spoken summary ends the check. The result is 0 only when every
// line is as meant and each tried port opens. A missing or older file returns 1 before any port is
// tried.
int runConfigCheck(App& app, std::FILE* out) {
    const ConfigCheck check = checkConfiguration(app);
    if (!check.found) {
        std::fprintf(out, "no quorvel.cfg in this folder\n");
        playClip(app, "cfgnf");
        return 1;
    }
    if (check.olderLayout) {
        std::fprintf(out, "line 3 starts with \"pow\": a configuration of an older layout\n");
        playClip(app, "wrong");
        playClip(app, "conf");
        return 1;
    }
    for (const ConfigLineCheck& line : check.lines) {
        std::fprintf(out, "%s\n", describeConfigLine(line).c_str());
        if (!line.warning.empty()) {
            playClip(app, "line");
            playDigits(app, std::to_string(line.line));
            playClip(app, "wrong");
        }
    }
    // A radio port below 1 fails without an open attempt. The relay port is tried only when one is
    // set, and checkPort comes before && portsOk so it still runs when the radio port has already
    // failed.
    bool portsOk = app.comPort >= 1 && checkPort(app, app.comPort, out);
    if (app.relayPort != 0) portsOk = checkPort(app, app.relayPort, out) && portsOk;
    std::fflush(out);
    const bool ok = check.allAsMeant() && portsOk;
    // The spoken summary is "conf" "ok" when everything passes, otherwise "wrong" "conf".
    playClip(app, ok ? "conf" : "wrong");
    playClip(app, ok ? "ok" : "conf");
    return ok ? 0 : 1;
}

}  // namespace quorvel
