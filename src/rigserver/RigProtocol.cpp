// Parsing and formatting of the network rig-control protocol. A request is a command
// letter or a backslash and a long name, then its arguments separated by blanks; a first
// character "+" (or ";", "|", ",") asks for the extended answer, which repeats the
// command and labels every value.
#include "rigserver/RigProtocol.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace quorvel::rig {

namespace {

// How the answer of a command is laid out, as the reference server lays it out.
namespace layout {
constexpr int kPlain = 0;
// The status line follows the values in the short form as well (the reference server's
// commands that declare no output values).
constexpr int kStatusAfterValues = 1;
// Each value ends its line whatever the separator.
constexpr int kLineEnds = 2;
}  // namespace layout

struct CommandEntry {
    char letter;  // 0: reached by its long name only
    const char* name;
    Command command;
    int argCount;
    int layout = layout::kPlain;
};

constexpr CommandEntry kCommands[] = {
    {'F', "set_freq", Command::SetFreq, 1},
    {'f', "get_freq", Command::GetFreq, 0},
    {'M', "set_mode", Command::SetMode, 2},
    {'m', "get_mode", Command::GetMode, 0},
    {'V', "set_vfo", Command::SetVfo, 1},
    {'v', "get_vfo", Command::GetVfo, 0},
    {'S', "set_split_vfo", Command::SetSplit, 2},
    {'s', "get_split_vfo", Command::GetSplit, 0},
    {'T', "set_ptt", Command::SetPtt, 1},
    {'t', "get_ptt", Command::GetPtt, 0},
    {'L', "set_level", Command::SetLevel, 2},
    {'l', "get_level", Command::GetLevel, 1},
    {0, "get_powerstat", Command::GetPowerStat, 0},
    {0, "set_powerstat", Command::SetPowerStat, 1},
    {'U', "set_func", Command::SetFunc, 2},
    {'u', "get_func", Command::GetFunc, 1, layout::kLineEnds},
    {'_', "get_info", Command::GetInfo, 0},
    {0, "get_vfo_list", Command::GetVfoList, 0},
    {0, "get_rig_info", Command::GetRigInfo, 0, layout::kLineEnds},
    {0, "get_modes", Command::GetModes, 0},
    {'1', "dump_caps", Command::DumpCaps, 0, layout::kStatusAfterValues},
    {0, "chk_vfo", Command::ChkVfo, 0, layout::kLineEnds},
    {0, "get_lock_mode", Command::GetLockMode, 0, layout::kStatusAfterValues | layout::kLineEnds},
    {0, "set_lock_mode", Command::SetLockMode, 1},
    {'I', "set_split_freq", Command::SetSplitFreq, 1},
    {'i', "get_split_freq", Command::GetSplitFreq, 0},
    {'X', "set_split_mode", Command::SetSplitMode, 2},
    {'x', "get_split_mode", Command::GetSplitMode, 0},
    {0, "dump_state", Command::DumpState, 0},
    {'q', "quit", Command::Quit, 0},
    {'Q', "quit", Command::Quit, 0},
    // Commands of the protocol this radio does not offer through Quorvel.
    {'K', "set_split_freq_mode", Command::Unsupported, 0},
    {'k', "get_split_freq_mode", Command::Unsupported, 0},
    {'N', "set_ts", Command::Unsupported, 0},
    {'n', "get_ts", Command::Unsupported, 0},
    {'P', "set_parm", Command::Unsupported, 0},
    {'p', "get_parm", Command::Unsupported, 0},
    {'G', "vfo_op", Command::Unsupported, 0},
    {'g', "scan", Command::Unsupported, 0},
    {'A', "set_trn", Command::Unsupported, 0},
    {'a', "get_trn", Command::Unsupported, 0},
    {'R', "set_rptr_shift", Command::Unsupported, 0},
    {'r', "get_rptr_shift", Command::Unsupported, 0},
    {'O', "set_rptr_offs", Command::Unsupported, 0},
    {'o', "get_rptr_offs", Command::Unsupported, 0},
    {'C', "set_ctcss_tone", Command::Unsupported, 0},
    {'c', "get_ctcss_tone", Command::Unsupported, 0},
    {'D', "set_dcs_code", Command::Unsupported, 0},
    {'d', "get_dcs_code", Command::Unsupported, 0},
    {'E', "set_mem", Command::Unsupported, 0},
    {'e', "get_mem", Command::Unsupported, 0},
    {'H', "set_channel", Command::Unsupported, 0},
    {'h', "get_channel", Command::Unsupported, 0},
    {'B', "set_bank", Command::Unsupported, 0},
    {'J', "set_rit", Command::Unsupported, 0},
    {'j', "get_rit", Command::Unsupported, 0},
    {'Z', "set_xit", Command::Unsupported, 0},
    {'z', "get_xit", Command::Unsupported, 0},
    {'Y', "set_ant", Command::Unsupported, 0},
    {'y', "get_ant", Command::Unsupported, 0},
    {'*', "reset", Command::Unsupported, 0},
    {'w', "send_cmd", Command::Unsupported, 0},
    {'W', "send_cmd_rx", Command::Unsupported, 0},
    {'b', "send_morse", Command::Unsupported, 0},
    {'3', "dump_conf", Command::Unsupported, 0},
    {'2', "power2mW", Command::Unsupported, 0},
    {'4', "mW2power", Command::Unsupported, 0},
    {0, "get_vfo_info", Command::Unsupported, 0},
    {0, "get_dcd", Command::Unsupported, 0},
    {0, "set_vfo_opt", Command::Unsupported, 0},
    // The radio's clock is not reached over CAT by the panel.
    {0, "get_clock", Command::Unsupported, 0},
    {0, "set_clock", Command::Unsupported, 0},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && !isBlank(text[end])) ++end;
        if (end > at) words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

const CommandEntry* findLetter(char letter) {
    for (const CommandEntry& entry : kCommands) {
        if (entry.letter != 0 && entry.letter == letter) return &entry;
    }
    return nullptr;
}

const CommandEntry* findName(std::string_view name) {
    for (const CommandEntry& entry : kCommands) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

bool isPrintableText(std::string_view line) {
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t') return false;
        if (u >= 0x7f) return false;
    }
    return true;
}

}  // namespace

bool needsRadio(Command command) {
    switch (command) {
        case Command::GetFreq:
        case Command::SetFreq:
        case Command::GetMode:
        case Command::SetMode:
        case Command::GetVfo:
        case Command::SetVfo:
        case Command::GetSplit:
        case Command::SetSplit:
        case Command::GetPtt:
        case Command::SetPtt:
        case Command::GetLevel:
        case Command::SetLevel:
        case Command::GetPowerStat:
        case Command::SetPowerStat:
        case Command::GetRigInfo:
        case Command::GetFunc:
        case Command::SetFunc:
        case Command::GetSplitFreq:
        case Command::SetSplitFreq:
        case Command::GetSplitMode:
        case Command::SetSplitMode:
            return true;
        default:
            return false;
    }
}

Request parseRequest(std::string_view line) {
    Request request;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t at = 0;
    while (at < line.size() && isBlank(line[at])) ++at;
    line.remove_prefix(at);
    if (line.empty()) return request;

    if (!isPrintableText(line)) {
        request.command = Command::Unknown;
        request.parseStatus = status::kProtocol;
        return request;
    }
    const char first = line.front();
    if (first == '+' || first == ';' || first == '|' || first == ',') {
        request.extended = true;
        request.separator = first == '+' ? '\n' : first;
        line.remove_prefix(1);
    }

    const CommandEntry* entry = nullptr;
    std::string_view rest;
    if (!line.empty() && line.front() == '\\') {
        std::size_t end = 1;
        while (end < line.size() && !isBlank(line[end])) ++end;
        entry = findName(line.substr(1, end - 1));
        rest = line.substr(end);
    } else if (!line.empty()) {
        entry = findLetter(line.front());
        rest = line.substr(1);
        // A letter must stand alone: "fred" is no command.
        if (entry && !rest.empty() && !isBlank(rest.front())) entry = nullptr;
    }
    if (!entry) {
        request.command = Command::Unknown;
        request.name = "unknown";
        request.parseStatus = status::kInvalid;
        return request;
    }
    request.command = entry->command;
    request.name = entry->name;
    request.statusAfterValues = (entry->layout & layout::kStatusAfterValues) != 0;
    request.lineEnds = (entry->layout & layout::kLineEnds) != 0;
    request.args = splitWords(rest);
    if (entry->command == Command::Unsupported) {
        request.parseStatus = status::kNotAvailable;
    } else if (static_cast<int>(request.args.size()) < entry->argCount) {
        request.parseStatus = status::kInvalid;
    }
    return request;
}

std::string formatAnswer(const Request& request, int code, const std::vector<Value>& values) {
    if (request.command == Command::Empty) return "";
    std::string out;
    // The extended form repeats the request first; the VFO check never does.
    if (request.extended && request.command != Command::ChkVfo) {
        out += request.name + ":";
        for (const std::string& arg : request.args) out += " " + arg;
        out += request.separator;
    }
    if (code != status::kOk) return out + "RPRT " + std::to_string(code) + "\n";
    if (request.command == Command::DumpState || request.command == Command::DumpCaps) {
        // Many lines of their own layout, without labels.
        for (const Value& value : values) out += value.second;
    } else {
        for (const Value& value : values) {
            if (request.extended && !value.first.empty()) out += value.first + ": ";
            out += value.second;
            out += request.lineEnds ? '\n' : request.separator;
        }
    }
    if (request.command == Command::ChkVfo) {
        // No status line; a separator other than a line end still gets one at the end.
        if (request.separator != '\n') out += '\n';
        return out;
    }
    // A command that answers with values ends there in the short form; the extended
    // form, every command without values, and a few others end with the status line.
    if (request.extended || values.empty() || request.statusAfterValues) out += "RPRT 0\n";
    return out;
}

std::string formatHz(double hz) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.0f", hz);
    return buffer;
}

std::string formatFloat(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

namespace {

// Mode bits of the protocol.
constexpr unsigned long long kModeAm = 1ULL << 0;
constexpr unsigned long long kModeCw = 1ULL << 1;
constexpr unsigned long long kModeUsb = 1ULL << 2;
constexpr unsigned long long kModeLsb = 1ULL << 3;
constexpr unsigned long long kModeFm = 1ULL << 5;
constexpr unsigned long long kModeFmNarrow = 1ULL << 21;
constexpr unsigned long long kModePktLsb = 1ULL << 10;
constexpr unsigned long long kModePktUsb = 1ULL << 11;
constexpr unsigned long long kModePktFm = 1ULL << 12;
constexpr unsigned long long kModeC4fm = 1ULL << 33;
constexpr unsigned long long kDataModes = kModePktLsb | kModePktUsb | kModePktFm;
constexpr unsigned long long kHfModes =
    kModeAm | kModeCw | kModeUsb | kModeLsb | kModeFm | kModeFmNarrow | kDataModes;
constexpr unsigned long long kAllModes = kHfModes | kModeC4fm;

// Level bits of the protocol.
constexpr unsigned long long kLevelPreamp = 1ULL << 0;
constexpr unsigned long long kLevelAtt = 1ULL << 1;
constexpr unsigned long long kLevelAf = 1ULL << 3;
constexpr unsigned long long kLevelRf = 1ULL << 4;
constexpr unsigned long long kLevelSql = 1ULL << 5;
constexpr unsigned long long kLevelRfPower = 1ULL << 12;
constexpr unsigned long long kLevelRawStrength = 1ULL << 26;
constexpr unsigned long long kLevelSwr = 1ULL << 28;
constexpr unsigned long long kLevelAlc = 1ULL << 29;
constexpr unsigned long long kLevelStrength = 1ULL << 30;

// The function switches a client can read and set: the panel's own, by their protocol
// names and bits.
struct FunctionName {
    const char* name;
    unsigned long long bit;
};
constexpr FunctionName kFunctions[] = {
    {"NB", 1ULL << 1},  {"COMP", 1ULL << 2}, {"VOX", 1ULL << 3},  {"FBKIN", 1ULL << 7},
    {"ANF", 1ULL << 8}, {"NR", 1ULL << 9},   {"MON", 1ULL << 12},
};

// Filters: the first width of each mode is its normal one. Only widths the radio keeps
// as asked: CW stops at 800 Hz, the widest the program sets.
struct Filter {
    unsigned long long modes;
    long hz;
};
constexpr unsigned long long kSidebandModes = kModeUsb | kModeLsb | kModePktUsb | kModePktLsb;
constexpr Filter kFilters[] = {
    {kSidebandModes, 2400}, {kSidebandModes, 1800},
    {kSidebandModes, 3000}, {kModeCw, 500},
    {kModeCw, 300},         {kModeCw, 800},
    {kModeAm, 6000},        {kModeFm | kModeC4fm | kModePktFm, 16000},
    {kModeFmNarrow, 9000},
};

// The modes in the order of their protocol bits, with their names.
struct ModeBit {
    unsigned long long bit;
    const char* name;
};
constexpr ModeBit kModeBits[] = {
    {kModeAm, "AM"},        {kModeCw, "CW"},         {kModeUsb, "USB"},       {kModeLsb, "LSB"},
    {kModeFm, "FM"},        {kModePktLsb, "PKTLSB"}, {kModePktUsb, "PKTUSB"}, {kModePktFm, "PKTFM"},
    {kModeFmNarrow, "FMN"}, {kModeC4fm, "C4FM"},
};

// A width as the reference server writes it: "500.0 Hz", "2.4000 kHz".
std::string widthText(long hz) {
    char buffer[48];
    if (hz >= 1000) {
        std::snprintf(buffer, sizeof buffer, "%.4f kHz", hz / 1000.0);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.1f Hz", static_cast<double>(hz));
    }
    return buffer;
}

constexpr int kVfoAB = 0x3;
constexpr int kAntenna1 = 0x1;

std::string hex(unsigned long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx", value);
    return buffer;
}

std::string rangeLine(double low, double high, unsigned long long modes, int lowMw, int highMw) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%f %f %s %d %d 0x%x 0x%x\n", low, high,
                  hex(modes).c_str(), lowMw, highMw, kVfoAB, kAntenna1);
    return buffer;
}

struct Band {
    double low, high;
};
// What the radio receives: long wave to 6 m, the VHF stretch with the air band and 2 m,
// and 70 cm.
constexpr Band kRxRanges[] = {
    {30000, 56000000},
    {76000000, 174000000},
    {400000000, 470000000},
};
// The amateur bands the radio transmits on, 160 m to 70 cm.
constexpr Band kTxBands[] = {
    {1800000, 2000000},     {3500000, 4000000},   {5330500, 5406500},   {7000000, 7300000},
    {10100000, 10150000},   {14000000, 14350000}, {18068000, 18168000}, {21000000, 21450000},
    {24890000, 24990000},   {28000000, 29700000}, {50000000, 54000000}, {144000000, 148000000},
    {430000000, 450000000},
};

}  // namespace

std::string dumpStateText(bool hundredWatts, bool keyValueLines) {
    std::string out;
    out += "1\n";  // protocol version
    out += "2\n";  // the network rig model
    out += "0\n";  // region (unused)
    for (const Band& range : kRxRanges)
        out +=
            rangeLine(range.low, range.high, range.low < 76000000 ? kHfModes : kAllModes, -1, -1);
    out += "0 0 0 0 0 0 0\n";
    const int highMw = hundredWatts ? 100000 : 10000;
    for (const Band& band : kTxBands) {
        const bool vhf = band.low >= 144000000;
        out += rangeLine(band.low, band.high, vhf ? kAllModes : kHfModes, 500,
                         vhf && hundredWatts ? 50000 : highMw);
    }
    out += "0 0 0 0 0 0 0\n";
    // Tuning steps by mode.
    out += hex(kModeCw | kModeUsb | kModeLsb) + " 10\n";
    out += hex(kAllModes) + " 100\n";
    out += hex(kAllModes) + " 1000\n";
    out += hex(kModeAm | kModeFm | kModeFmNarrow | kModeC4fm) + " 12500\n";
    out += "0 0\n";
    for (const Filter& filter : kFilters)
        out += hex(filter.modes) + " " + std::to_string(filter.hz) + "\n";
    out += "0 0\n";
    out += "9999\n9999\n0\n0\n";       // RIT, XIT, IF shift, announcements
    out += "10 20 \n";                 // preamp steps (dB)
    out += "12 \n";                    // attenuator (dB)
    unsigned long long functions = 0;  // the same switches are read and set
    for (const FunctionName& function : kFunctions) functions |= function.bit;
    out += hex(functions) + "\n" + hex(functions) + "\n";
    out += hex(kLevelPreamp | kLevelAtt | kLevelAf | kLevelRf | kLevelSql | kLevelRfPower |
               kLevelRawStrength | kLevelSwr | kLevelAlc | kLevelStrength) +
           "\n";
    out += hex(kLevelAf | kLevelRf | kLevelSql | kLevelRfPower) + "\n";
    out += "0x0\n0x0\n";  // parameters read, set
    if (keyValueLines) {
        out += "vfo_ops=0x0\n";
        out += "ptt_type=0x1\n";  // transmit by CAT command
        out += "targetable_vfo=0x0\n";
        out += "has_set_vfo=1\n";
        out += "has_get_vfo=1\n";
        out += "has_set_freq=1\n";
        out += "has_get_freq=1\n";
        out += "has_set_conf=0\n";
        out += "has_get_conf=0\n";
        out += "has_power2mW=0\n";
        out += "has_mW2power=0\n";
        out += "timeout=" + std::to_string(kClientTimeoutMs) + "\n";
        out += "rig_model=2\n";
        out += "done\n";
    }
    return out;
}

std::string modesText() {
    std::string out;
    for (const ModeBit& mode : kModeBits) out += std::string(out.empty() ? "" : " ") + mode.name;
    out += "\nBandwidths:";
    for (const ModeBit& mode : kModeBits) {
        // The normal width is the mode's first filter; narrow and wide its nearest
        // neighbours below and above (0 when it has none).
        long normal = 0, narrow = 0, wide = 0;
        for (const Filter& filter : kFilters) {
            if ((filter.modes & mode.bit) == 0) continue;
            if (normal == 0) {
                normal = filter.hz;
            } else if (filter.hz < normal && filter.hz > narrow) {
                narrow = filter.hz;
            } else if (filter.hz > normal && (wide == 0 || filter.hz < wide)) {
                wide = filter.hz;
            }
        }
        out += std::string("\n\t") + mode.name + "\tNormal: " + widthText(normal) +
               ",\tNarrow: " + widthText(narrow) + ",\tWide: " + widthText(wide);
    }
    return out;
}

std::string capsText(bool hundredWatts) {
    std::string out;
    out += "Caps dump for model:\t2\n";
    out += "Model name:\tFTX (served by Quorvel)\n";
    out += "Mfg name:\tYaesu\n";
    out += std::string("Max power:\t") + (hundredWatts ? "100" : "10") + " W\n";
    out += "Mode list:\t";
    for (const ModeBit& mode : kModeBits) out += std::string(mode.name) + " ";
    out += "\nVFO list:\tVFOA VFOB\n";
    out += "Get functions:\t";
    for (const FunctionName& function : kFunctions) out += std::string(function.name) + " ";
    out += "\nSet functions:\t";
    for (const FunctionName& function : kFunctions) out += std::string(function.name) + " ";
    out += "\nGet level:\tPREAMP ATT AF RF SQL RFPOWER RAWSTR SWR ALC STRENGTH\n";
    out += "Set level:\tAF RF SQL RFPOWER\n";
    out += "Can set Frequency:\tY\nCan get Frequency:\tY\n";
    out += "Can set Mode:\tY\nCan get Mode:\tY\n";
    out += "Can set VFO:\tY\nCan get VFO:\tY\n";
    out += "Can set PTT:\tY\nCan get PTT:\tY\n";
    out += "Can set Split Freq:\tY\nCan get Split Freq:\tY\n";
    out += "Can set Split Mode:\tY\nCan get Split Mode:\tY\n";
    out += "Can set Power Stat:\tY\nCan get Power Stat:\tY\n";
    return out;
}

bool isFunctionName(const std::string& name) {
    for (const FunctionName& function : kFunctions) {
        if (name == function.name) return true;
    }
    return false;
}

bool radioReceives(double hz) {
    for (const Band& range : kRxRanges) {
        if (hz >= range.low && hz <= range.high) return true;
    }
    return false;
}

}  // namespace quorvel::rig
