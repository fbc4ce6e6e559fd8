// The FTX radio's command forms and code tables.
#include "link/RadioForms.h"

#include <array>
#include <cctype>
#include <cstring>

#include "core/Modes.h"

namespace quorvel::radio {

namespace {

// The radio's DCS codes in the order of its "CN01" index.
constexpr std::array<const char*, kDcsCodeCount> kDcsCodes = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071",
    "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
    "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243",
    "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306",
    "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
    "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
    "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

// Sideband widths of "SH00" indexes 1-23, in Hz.
constexpr std::array<int, 24> kSsbWidthsHz = {0,    300,  400,  600,  850,  1100, 1200, 1500,
                                              1650, 1800, 1950, 2100, 2250, 2400, 2450, 2500,
                                              2600, 2700, 2800, 2900, 3000, 3200, 3500, 4000};

// CW widths of indexes 11-21, in Hz (1-10 are 50 Hz steps).
constexpr std::array<int, 11> kCwWideHz = {600,  800,  1200, 1400, 1700, 2000,
                                           2400, 3000, 3200, 3500, 4000};

// Pads with leading zeros to three characters: 7 gives "007" and 42 gives "042", while 1000 stays
// four digits.
std::string threeDigits(int value) {
    std::string text = std::to_string(value);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

// An empty text is rejected, so an empty watts part or fraction in a power answer fails the checks
// that use this.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::string contourSwitch(bool on) {
    return on ? "CO000001" : "CO000000";
}

std::string monitorSwitch(bool on) {
    return on ? "ML0001" : "ML0000";
}

// Takes the three characters after the first "ML0" anywhere in the reply. "ML0001;" gives "001",
// which counts as on, as does any value other than "000". "ML0;" leaves only ";", which is too
// short, so the result is -1.
int monitorStateInAnswer(const std::string& reply) {
    const std::size_t at = reply.find(kMonitorQuery);
    if (at == std::string::npos) return -1;
    const std::string value = reply.substr(at + 3, 3);
    if (value.size() != 3 || !allDigits(value)) return -1;
    return value == "000" ? 0 : 1;
}

// Bands 1-9 map in order to "BS000"-"BS008" (band 3 gives "BS002"). From band 10 on, the radio's
// codes are not in order, and bands 14 and 15 share "BS011".
std::string bandSelect(int band) {
    if (band >= 1 && band <= 9) return "BS00" + std::to_string(band - 1);
    switch (band) {
        case 10:
            return "BS009";
        case 11:
            return "BS010";
        case 12:
            return "BS013";
        case 13:
            return "BS014";
        case 14:
        case 15:
            return "BS011";
        default:
            return "";
    }
}

// The bounds check keeps the table index in range; an index of 104 or more gives "".
std::string dcsCodeAt(int index) {
    if (index < 0 || index >= kDcsCodeCount) return "";
    return kDcsCodes[static_cast<std::size_t>(index)];
}

// A linear search of the 104 entries: "023" gives 0 and "754" gives 103.
int dcsIndex(const std::string& code) {
    for (int i = 0; i < kDcsCodeCount; ++i) {
        if (code == kDcsCodes[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

// The index is written as three digits: "025" is at index 1, so the command is "CN01001".
std::string dcsCodeCommand(const std::string& code) {
    const int index = dcsIndex(code);
    return index < 0 ? std::string() : "CN01" + threeDigits(index);
}

// The tone number is appended as given, without any check of its length or digits.
std::string ctcssToneCommand(const std::string& toneNumber) {
    return "CN00" + toneNumber;
}

// Index 0 falls below the lower bound and gives 0, as does 24 or more. Index 5 gives 1100.
int ssbWidthHz(int index) {
    if (index < 1 || index >= static_cast<int>(kSsbWidthsHz.size())) return 0;
    return kSsbWidthsHz[static_cast<std::size_t>(index)];
}

// Index 4 gives 4 x 50 = 200 Hz. Index 11 is the first entry of the table, 600 Hz, and 21 is the
// last, 4000 Hz.
int cwWidthHz(int index) {
    if (index >= 1 && index <= 10) return 50 * index;
    if (index >= 11 && index <= 21) return kCwWideHz[static_cast<std::size_t>(index - 11)];
    return 0;
}

// Reads from the first "PC" up to its ";" (or to the end of the reply). "PC1050;" gives range '1',
// text "050" and 50 watts. "PC10.5;" gives whole part "0", fraction "5" and 0 watts. Any form that
// fails a check returns the default answer, with found false.
PowerAnswer readPowerAnswer(const std::string& reply) {
    PowerAnswer answer;
    const std::size_t at = reply.find("PC");
    if (at == std::string::npos) return answer;
    const std::size_t end = reply.find(';', at);
    const std::string body =
        reply.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
    if (body.size() < 2 || (body[0] != '1' && body[0] != '2')) return answer;
    const std::string watts = body.substr(1);
    // Three whole digits ("050"), or a decimal of up to three digits and one point
    // ("0.5", "5.5", "10.5").
    const std::size_t point = watts.find('.');
    const std::string whole = watts.substr(0, point);
    if (!allDigits(whole) || whole.size() > 3) return answer;
    if (point != std::string::npos) {
        const std::string fraction = watts.substr(point + 1);
        if (!allDigits(fraction) || fraction.size() > 2) return answer;
    } else if (whole.size() != 3) {
        return answer;
    }
    answer.found = true;
    answer.range = body[0];
    answer.text = watts;
    answer.watts = std::stoi(whole);
    return answer;
}

// Only an exact six-digit match counts.
bool menuNumberHangsRadio(const std::string& number) {
    return number == "030601" || number == "040108";
}

// The sections are compared as four-digit strings, so their ranges order like numbers. "010302"
// has section 0103 and item 2, so it is signed. "030412" is a multiple of three in range, so it is
// signed; "030413" is not.
bool menuItemIsSigned(const std::string& number) {
    if (number.size() != 6 || !allDigits(number)) return false;
    const std::string section = number.substr(0, 4);
    const int item = std::stoi(number.substr(4));
    // The audio treble, middle and bass of each mode, the contour level, and the levels
    // of the transmit equalisers.
    if ((section >= "0101" && section <= "0105") || section == "0201")
        return item >= 1 && item <= 3;
    if (section == "0303") return item == 5;
    if (section == "0304") return item >= 3 && item <= 18 && item % 3 == 0;
    return false;
}

// "FA;" counts as a query and "FA014250000;" does not. An "EX" command counts when exactly six
// characters follow the code, so "EX030601" is a query and "EX0306010" is not.
bool isQuery(const std::string& command) {
    std::string text = command;
    if (!text.empty() && text.back() == ';') text.pop_back();
    if (text.size() < 2) return false;
    const std::string code = text.substr(0, 2);
    const std::string rest = text.substr(2);
    if (code == "EX") return rest.size() == 6;
    // The program's queries carry at most one selector digit after the code.
    static const char* const kQueries[] = {"FA", "FB", "ID", "PC", "VX", "BI", "KS", "MG",
                                           "AC", "PL", "IF", "AI", "ST", "FT", "PS"};
    for (const char* q : kQueries) {
        if (text == q) return true;
    }
    static const char* const kSelectorQueries[] = {"SM0", "RM4",  "RM6",  "AG0", "AG1",
                                                   "ML0", "ML1",  "PR0",  "GT0", "SQ0",
                                                   "MD0", "CN00", "CN01", "CT0"};
    for (const char* q : kSelectorQueries) {
        if (text == q) return true;
    }
    return false;
}

// Characters the radio uses for other modes fall to the default and give 0.
int modeIndexOfModeChar(char c) {
    // clang-format off
    switch (c) {
        case '1': return radioMode::Lsb;
        case '2': return radioMode::Usb;
        case '3': return radioMode::Cw;
        case '4': return radioMode::Fm;
        case '5': return radioMode::Am;
        case 'B': return radioMode::FmNarrow;
        case 'H': return radioMode::C4fm;
        default: return 0;
    }
    // clang-format on
}

namespace {
// One entry pairs a data-variant character with the mode it belongs to.
struct DataMode {
    char c;
    int modeIndex;
};
// Both lookups below read this one table, so mapping a mode to its character and back always
// agree.
constexpr DataMode kDataModes[] = {
    {'8', radioMode::Lsb},
    {'C', radioMode::Usb},
    {'A', radioMode::Fm},
};
}  // namespace

// '8' gives radioMode::Lsb; a character with no entry gives 0.
int modeIndexOfDataModeChar(char c) {
    for (const DataMode& data : kDataModes) {
        if (data.c == c) return data.modeIndex;
    }
    return 0;
}

// radioMode::Usb gives 'C'; a mode without a data variant gives the zero character.
char dataModeCharOf(int modeIndex) {
    for (const DataMode& data : kDataModes) {
        if (data.modeIndex == modeIndex) return data.c;
    }
    return 0;
}

}  // namespace quorvel::radio
