// Network rig-control requests turned into the radio's CAT commands and its answers
// turned back into values.
#include "rigserver/RigCat.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "core/Modes.h"
#include "core/Text.h"
#include "link/RadioForms.h"

namespace quorvel::rig {

namespace {

constexpr double kLowestHz = 30000;
constexpr double kHighestHz = 470000000;

struct ModeName {
    char radio;
    const char* name;
};
// The network protocol's names of the radio's mode characters.
constexpr ModeName kModes[] = {
    {'1', "LSB"},    {'2', "USB"},  {'3', "CW"},  {'5', "AM"},     {'B', "FMN"},   {'H', "C4FM"},
    {'4', "FM"},     {'6', "RTTY"}, {'7', "CWR"}, {'8', "PKTLSB"}, {'9', "RTTYR"}, {'A', "PKTFM"},
    {'C', "PKTUSB"}, {'D', "AMN"},  {'E', "PSK"}, {'F', "PKTFMN"},
};

// A whole number or a decimal as the protocol sends it ("14074000", "14074000.000000").
bool parseNumber(const std::string& text, double& value) {
    if (text.empty() || text.size() > 40) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool parseWhole(const std::string& text, long& value) {
    double number = 0;
    if (!parseNumber(text, number) || number != std::floor(number) || std::fabs(number) > 1e9)
        return false;
    value = static_cast<long>(number);
    return true;
}

// -1 for a name that is no VFO; 0 VFO A (or the current one); 1 VFO B.
int vfoOfName(const std::string& name) {
    if (name == "VFOA" || name == "Main" || name == "MainA" || name == "currVFO" || name == "VFO" ||
        name == "RX")
        return 0;
    if (name == "VFOB" || name == "Sub" || name == "MainB" || name == "TX") return 1;
    return -1;
}

const char* vfoName(bool b) {
    return b ? "VFOB" : "VFOA";
}

enum class Level { None, Strength, RawStrength, Swr, Alc, RfPower, Af, Rf, Sql };

struct LevelEntry {
    const char* name;
    Level level;
    const char* query;  // the CAT query of its reading
    bool settable;
};
constexpr LevelEntry kLevels[] = {
    {"STRENGTH", Level::Strength, "SM0", false},
    {"RAWSTR", Level::RawStrength, "SM0", false},
    {"SWR", Level::Swr, "RM6", false},
    {"ALC", Level::Alc, "RM4", false},
    {"RFPOWER", Level::RfPower, "PC", true},
    {"AF", Level::Af, "AG0", true},
    {"RF", Level::Rf, "RG0", true},
    {"SQL", Level::Sql, "SQ0", true},
};

const LevelEntry* findLevel(const std::string& name) {
    for (const LevelEntry& entry : kLevels) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// A level name of the protocol's form that this radio does not offer is "not
// available"; anything else is an invalid argument.
int unknownLevelStatus(const std::string& name) {
    if (name.empty() || name.size() > 20) return status::kInvalid;
    for (char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return status::kInvalid;
    }
    return status::kNotAvailable;
}

CatPlan failed(int code) {
    CatPlan plan;
    plan.status = code;
    return plan;
}

CatPlan exchange(std::vector<std::string> commands, std::string expect) {
    CatPlan plan;
    plan.commands = std::move(commands);
    plan.expect = {std::move(expect)};
    return plan;
}

CatPlan planSetLevel(const Request& request, const RadioView& view) {
    const LevelEntry* entry = findLevel(request.args[0]);
    if (!entry) return failed(unknownLevelStatus(request.args[0]));
    if (!entry->settable) return failed(status::kInvalid);
    double value = 0;
    if (!parseNumber(request.args[1], value) || value < 0.0 || value > 1.0)
        return failed(status::kInvalid);
    if (entry->level == Level::RfPower) {
        const int maxWatts = view.hundredWatts ? 100 : 10;
        const long watts = std::lround(value * maxWatts);
        const std::string range = view.hundredWatts ? "2" : "1";
        return exchange({"PC" + range + digits(watts, 3), "PC"}, "PC");
    }
    const long raw = std::lround(value * 255.0);
    return exchange({std::string(entry->query) + digits(raw, 3), entry->query}, entry->query);
}

bool readingOf(const std::string& answer, std::size_t codeLength, int& raw) {
    const std::string text = answer.substr(std::min(codeLength, answer.size()));
    if (!isDigits(text, 3)) return false;
    raw = std::atoi(text.c_str());
    return true;
}

CatResult values(std::vector<Value> list) {
    CatResult result;
    result.values = std::move(list);
    return result;
}

CatResult protocolError() {
    CatResult result;
    result.status = status::kProtocol;
    return result;
}

CatResult interpretLevel(const Request& request, const RadioView& view, const std::string& answer) {
    const LevelEntry* entry = findLevel(request.args[0]);
    if (!entry) return protocolError();
    if (request.command == Command::SetLevel) return CatResult{};
    int raw = 0;
    if (entry->level == Level::RfPower) {
        // "PC", the range digit, three digits of watts.
        if (answer.size() != 6 || !readingOf(answer, 3, raw)) return protocolError();
        const double maxWatts = answer[2] == '2' || view.hundredWatts ? 100.0 : 10.0;
        return values({{"Level Value", formatFloat(std::min(1.0, raw / maxWatts))}});
    }
    if (!readingOf(answer, std::string(entry->query).size(), raw)) return protocolError();
    switch (entry->level) {
        case Level::Strength:
            return values({{"Level Value", std::to_string(strengthDbOfRaw(raw))}});
        case Level::RawStrength:
            return values({{"Level Value", std::to_string(raw)}});
        case Level::Swr:
            return values({{"Level Value", formatFloat(swrOfRaw(raw))}});
        default:
            return values({{"Level Value", formatFloat(std::min(1.0, raw / 255.0))}});
    }
}

}  // namespace

char radioModeOfName(const std::string& name) {
    for (const ModeName& mode : kModes) {
        if (modeIndexOfRadioChar(mode.radio) != 0 && name == mode.name) return mode.radio;
    }
    return 0;
}

std::string nameOfRadioMode(char radio) {
    for (const ModeName& mode : kModes) {
        if (mode.radio == radio) return mode.name;
    }
    return "";
}

int modeIndexOfRadioChar(char radio) {
    return quorvel::radio::modeIndexOfModeChar(radio);
}

int widthIndexForPassband(int modeIndex, long hz) {
    int low = 0, high = 0;
    int (*widthHz)(int) = nullptr;  // the radio's width table of the mode
    if (radioMode::isSideband(modeIndex)) {
        low = 9, high = 21, widthHz = radio::ssbWidthHz;
    } else if (modeIndex == radioMode::Cw) {
        low = 1, high = 12, widthHz = radio::cwWidthHz;
    } else {
        return 0;
    }
    int best = low;
    for (int i = low; i <= high; ++i) {
        if (std::labs(widthHz(i) - hz) <= std::labs(widthHz(best) - hz)) best = i;
    }
    return best;
}

long passbandOfWidth(char radio, int index) {
    switch (radio) {
        case '3':
        case '7':
            return quorvel::radio::cwWidthHz(index);
        case '5':
            return 6000;
        case 'D':
            return 3000;
        case '4':
        case 'A':
        case 'H':
            return 16000;
        case 'B':
        case 'F':
            return 9000;
        default:
            return quorvel::radio::ssbWidthHz(index);
    }
}

int strengthDbOfRaw(int raw) {
    // The tops of the S-units and of the steps over S9 that the program speaks, and the
    // dB of each relative to S9 (6 dB an S-unit).
    struct Point {
        int raw, db;
    };
    constexpr Point kPoints[] = {{10, -54}, {20, -48},  {40, -42}, {54, -36}, {68, -30}, {82, -24},
                                 {96, -18}, {108, -12}, {120, -6}, {131, 0},  {143, 5},  {153, 10},
                                 {163, 15}, {183, 20},  {206, 30}, {247, 40}, {255, 60}};
    if (raw <= kPoints[0].raw) return kPoints[0].db;
    for (std::size_t i = 1; i < std::size(kPoints); ++i) {
        if (raw <= kPoints[i].raw) {
            const Point a = kPoints[i - 1], b = kPoints[i];
            return static_cast<int>(
                std::lround(a.db + (b.db - a.db) * double(raw - a.raw) / (b.raw - a.raw)));
        }
    }
    return kPoints[std::size(kPoints) - 1].db;
}

double swrOfRaw(int raw) {
    struct Point {
        int raw;
        double swr;
    };
    constexpr Point kPoints[] = {{50, 1.0}, {120, 2.0}, {160, 3.0}, {180, 4.0}, {200, 5.0}};
    if (raw <= kPoints[0].raw) return 1.0;
    for (std::size_t i = 1; i < std::size(kPoints); ++i) {
        if (raw <= kPoints[i].raw) {
            const Point a = kPoints[i - 1], b = kPoints[i];
            return a.swr + (b.swr - a.swr) * double(raw - a.raw) / (b.raw - a.raw);
        }
    }
    return 5.0;
}

CatPlan planCat(const Request& request, const RadioView& view) {
    if (request.parseStatus != status::kOk) return failed(request.parseStatus);
    const std::string vfoCode = view.vfoB ? "FB" : "FA";
    switch (request.command) {
        case Command::GetFreq:
            return exchange({vfoCode}, vfoCode);
        case Command::SetFreq: {
            double hz = 0;
            if (!parseNumber(request.args[0], hz)) return failed(status::kInvalid);
            const long whole = std::lround(hz);
            if (whole < kLowestHz || whole > kHighestHz) return failed(status::kInvalid);
            return exchange({vfoCode + digits(whole, 9), vfoCode}, vfoCode);
        }
        case Command::GetMode: {
            CatPlan plan;
            plan.commands = {"MD0", "SH0"};
            plan.expect = {"MD0", "SH0"};
            return plan;
        }
        case Command::SetMode: {
            const char mode = radioModeOfName(request.args[0]);
            if (mode == 0) return failed(status::kInvalid);
            long passband = 0;
            if (!parseWhole(request.args[1], passband) || passband < -1)
                return failed(status::kInvalid);
            return exchange({std::string("MD0") + mode, "MD0"}, "MD0");
        }
        case Command::GetVfo:
            return exchange({"VS"}, "VS");
        case Command::SetVfo: {
            const int vfo = vfoOfName(request.args[0]);
            if (vfo < 0) return failed(status::kInvalid);
            return exchange({"VS" + std::to_string(vfo), "VS"}, "VS");
        }
        // Split is the radio's transmit VFO ("FT1" on VFO B); its split switch "ST1" would
        // hold VFO B's frequency against CAT.
        case Command::GetSplit:
            return exchange({radio::kSplitQuery}, radio::kSplitQuery);
        case Command::SetSplit: {
            if (request.args[0] != "0" && request.args[0] != "1") return failed(status::kInvalid);
            if (vfoOfName(request.args[1]) < 0) return failed(status::kInvalid);
            return exchange(
                {std::string(request.args[0] == "1" ? radio::kSplitOn : radio::kSplitOff),
                 radio::kSplitQuery},
                radio::kSplitQuery);
        }
        case Command::GetPtt:
            return exchange({"TX"}, "TX");
        case Command::SetPtt: {
            long ptt = 0;
            if (!parseWhole(request.args[0], ptt) || ptt < 0 || ptt > 3)
                return failed(status::kInvalid);
            return exchange({ptt == 0 ? "TX0" : "TX1", "TX"}, "TX");
        }
        case Command::GetLevel: {
            const LevelEntry* entry = findLevel(request.args[0]);
            if (!entry) return failed(unknownLevelStatus(request.args[0]));
            return exchange({entry->query}, entry->query);
        }
        case Command::SetLevel:
            return planSetLevel(request, view);
        case Command::GetPowerStat:
            return exchange({"PS"}, "PS");
        default:
            return failed(status::kNotImplemented);
    }
}

CatResult interpretAnswers(const Request& request, const RadioView& view,
                           const std::vector<std::string>& answers) {
    if (answers.empty()) return protocolError();
    const std::string& answer = answers.front();
    switch (request.command) {
        case Command::GetFreq:
        case Command::SetFreq: {
            const std::string nine = answer.substr(std::min<std::size_t>(2, answer.size()));
            if (!isDigits(nine, 9)) return protocolError();
            if (request.command == Command::SetFreq) return CatResult{};
            return values({{"Frequency", std::to_string(std::atol(nine.c_str()))}});
        }
        case Command::GetMode: {
            if (answers.size() < 2 || answer.size() != 4) return protocolError();
            const std::string name = nameOfRadioMode(answer[3]);
            if (name.empty()) return protocolError();
            // "SH0", then the receiver's digit and two digits of the width index.
            const std::string width =
                answers[1].substr(std::min<std::size_t>(4, answers[1].size()));
            const int index = isDigits(width, 2) ? std::atoi(width.c_str()) : 0;
            return values(
                {{"Mode", name}, {"Passband", std::to_string(passbandOfWidth(answer[3], index))}});
        }
        case Command::SetMode: {
            if (answer.size() != 4) return protocolError();
            if (answer[3] != radioModeOfName(request.args[0])) {
                CatResult result;
                result.status = status::kRejected;
                return result;
            }
            return CatResult{};
        }
        case Command::GetVfo:
        case Command::SetVfo: {
            if (answer != "VS0" && answer != "VS1") return protocolError();
            if (request.command == Command::SetVfo) return CatResult{};
            return values({{"VFO", vfoName(answer == "VS1")}});
        }
        case Command::GetSplit:
        case Command::SetSplit: {
            if (answer != radio::kSplitOff && answer != radio::kSplitOn) return protocolError();
            if (request.command == Command::SetSplit) {
                if (answer[2] != request.args[0][0]) return CatResult{status::kRejected, {}};
                return CatResult{};
            }
            const bool split = answer == radio::kSplitOn;
            return values({{"Split", split ? "1" : "0"}, {"TX VFO", vfoName(split != view.vfoB)}});
        }
        case Command::GetPtt:
        case Command::SetPtt: {
            if (answer.size() != 3 || answer[2] < '0' || answer[2] > '2') return protocolError();
            const bool on = answer[2] != '0';
            if (request.command == Command::SetPtt) {
                if (on != (std::atol(request.args[0].c_str()) != 0))
                    return CatResult{status::kRejected, {}};
                return CatResult{};
            }
            return values({{"PTT", on ? "1" : "0"}});
        }
        case Command::GetLevel:
        case Command::SetLevel:
            return interpretLevel(request, view, answer);
        case Command::GetPowerStat: {
            if (answer != "PS0" && answer != "PS1") return protocolError();
            return values({{"Power Status", answer == "PS1" ? "1" : "0"}});
        }
        default:
            return protocolError();
    }
}

}  // namespace quorvel::rig
