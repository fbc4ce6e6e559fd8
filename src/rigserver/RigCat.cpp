// Network rig-control requests turned into the radio's CAT commands and its answers
// turned back into values.
#include "rigserver/RigCat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/Modes.h"
#include "core/Text.h"
#include "link/RadioForms.h"

namespace quorvel::rig {

namespace {

// The receivers of the CAT forms: "MD0"/"SH0" the main one (VFO A), "MD1"/"SH1" the sub
// one, which holds VFO B.
constexpr char kMainReceiver = '0';
constexpr char kSubReceiver = '1';

// The 10 W head sets half watts from 0.5 W; the 100 W amplifier whole watts from 5 W.
constexpr double kLowestWattsTen = 0.5;
// planSetLevel raises any smaller request to these floors. On the 100 W amplifier a fraction of
// 0.02 rounds to 2 W and is sent as 5 W; on the 10 W head 0.01 rounds to 0 and is sent as 0.5 W.
constexpr double kLowestWattsHundred = 5;

// One row of kModes: the radio's single mode character and the protocol's name for it. Lookups in
// either direction scan the table in order and take the first row that matches.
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
    // Empty or over-long text is refused before strtod. The whole text must be consumed, so
    // trailing characters such as "14074000x" fail. Infinite and NaN results are refused by
    // isfinite.
    if (text.empty() || text.size() > 40) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

bool parseWhole(const std::string& text, long& value) {
    double number = 0;
    // Only integral values within ±1e9 pass, so the cast to long cannot overflow: "3" and "3.0"
    // give 3, while "3.5" fails.
    if (!parseNumber(text, number) || number != std::floor(number) || std::fabs(number) > 1e9)
        return false;
    value = static_cast<long>(number);
    return true;
}

// -1 for a name that is no VFO; 0 VFO A; 1 VFO B. The current VFO is whichever is
// selected now.
int vfoOfName(const std::string& name, bool currentIsB) {
    // "currVFO" and "VFO" follow the VFO selected now: with VFO B selected they give 1, otherwise
    // 0.
    if (name == "currVFO" || name == "VFO") return currentIsB ? 1 : 0;
    if (name == "VFOA" || name == "Main" || name == "MainA" || name == "RX") return 0;
    if (name == "VFOB" || name == "Sub" || name == "MainB" || name == "TX") return 1;
    return -1;
}

// The program's width table a radio mode uses: the sideband one (data modes too), CW's,
// or none (0) for the modes without a width choice.
int widthTableOf(char mode) {
    // Both sidebands and the data sideband characters '8' and 'C' share the sideband table; the
    // result doubles as a flag, 0 meaning the mode has no width choice.
    switch (mode) {
        case '1':
        case '2':
        case '8':
        case 'C':
            return radioMode::Usb;
        case '3':
            return radioMode::Cw;
        default:
            return 0;
    }
}

// The width index a client's passband asks for: 0 when the width stays as it is (the
// protocol's -1, "no change", and every mode without a width choice); the passband 0 is
// the mode's normal width.
constexpr long kNormalSidebandHz = 2400;
constexpr long kNormalCwHz = 500;
constexpr long kPassbandNoChange = -1;
// Example: CW ('3') with passband 0 becomes 500 Hz and is matched in the CW table. AM ('5') with
// any passband gives 0, so no width command is sent and the width stays as it is.
int askedWidthIndex(char mode, long passband) {
    const int table = widthTableOf(mode);
    if (table == 0 || passband == kPassbandNoChange) return 0;
    if (passband == 0) passband = table == radioMode::Cw ? kNormalCwHz : kNormalSidebandHz;
    return widthIndexForPassband(table, passband);
}

// The mode and width index a set-mode request asks for; false for a request that is no
// valid one.
bool modeRequest(const Request& request, char& mode, int& widthIndex) {
    // Assumes the parser supplied both arguments. args[0] must name a known mode (non-zero from
    // radioModeOfName) and args[1] must be a whole number of at least -1, so "-2" or "2400.5"
    // fail. A width index of 0 means no SH command is planned.
    mode = radioModeOfName(request.args[0]);
    long passband = 0;
    if (mode == 0 || !parseWhole(request.args[1], passband) || passband < kPassbandNoChange)
        return false;
    widthIndex = askedWidthIndex(mode, passband);
    return true;
}

// A mode set on one receiver: the mode, the width when one is asked, then the queries
// that read both back.
CatPlan planModeSet(const Request& request, char receiver) {
    char mode = 0;
    int widthIndex = 0;
    if (!modeRequest(request, mode, widthIndex)) {
        CatPlan plan;
        plan.status = status::kInvalid;
        return plan;
    }
    // For the main receiver these are "MD0" and "SH0"; for the sub receiver, "MD1" and "SH1".
    const std::string md = std::string("MD") + receiver, sh = std::string("SH") + receiver;
    CatPlan plan;
    // Example: USB on the main receiver with a width asked sends "MD02", then "SH00" followed by
    // the index as two digits, then the queries "MD0" and "SH0". Only the queries appear in
    // expect.
    plan.commands = {md + mode};
    if (widthIndex > 0) plan.commands.push_back(sh + "0" + digits(widthIndex, 2));
    plan.commands.push_back(md);
    plan.expect = {md};
    // The width query is added only when a width was set; interpretAnswers checks answers[1] only
    // in that case.
    if (widthIndex > 0) {
        plan.commands.push_back(sh);
        plan.expect.push_back(sh);
    }
    return plan;
}

// The mode query comes first and the width query second, so interpretAnswers can read answers[0]
// as the mode and answers[1] as the width.
CatPlan planModeGet(char receiver) {
    const std::string md = std::string("MD") + receiver, sh = std::string("SH") + receiver;
    CatPlan plan;
    plan.commands = {md, sh};
    plan.expect = {md, sh};
    return plan;
}

const char* vfoName(bool b) {
    return b ? "VFOB" : "VFOA";
}

// Which reading a level name stands for; interpretLevel picks its conversion by this value.
enum class Level { None, Strength, RawStrength, Swr, Alc, RfPower, Af, Rf, Sql };

// `settable` false makes planSetLevel answer "not available". `query` is both what is sent to read
// the level and the prefix stripped from its answer before the digits are read.
struct LevelEntry {
    const char* name;
    Level level;
    const char* query;  // the CAT query of its reading
    bool settable;
};
// STRENGTH and RAWSTR send the same query, "SM0", and differ only in how interpretLevel converts
// its three digits.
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

// Matches the exact, case-sensitive name and returns nullptr for any other. PREAMP and ATT are not
// in the table; planCat and interpretAnswers handle them before calling this.
const LevelEntry* findLevel(const std::string& name) {
    for (const LevelEntry& entry : kLevels) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// A level this radio does not offer, as the reference server answers it: reading it is
// an invalid argument, setting it "not available".
int unknownLevelStatus(Command command) {
    return command == Command::SetLevel ? status::kNotAvailable : status::kInvalid;
}

// The function switches in the panel's own CAT forms: the command that switches one on
// and off, and its query, whose answer is "off" when every digit after it is a zero.
struct FunctionForm {
    const char* name;
    const char* query;
};
// The FBKIN and VOX queries carry no receiver digit, unlike the others, so fewer characters are
// stripped before switchedOn reads the state.
constexpr FunctionForm kFunctionForms[] = {
    {"NB", "NL0"},  {"NR", "RL0"},   {"ANF", "BC0"}, {"COMP", "PR0"},
    {"MON", "ML0"}, {"FBKIN", "BI"}, {"VOX", "VX"},
};

// A name must both pass isFunctionName and be in kFunctionForms. Otherwise planCat answers "not
// available" for a set and "invalid" for a get.
const FunctionForm* findFunction(const std::string& name) {
    if (!isFunctionName(name)) return nullptr;
    for (const FunctionForm& form : kFunctionForms) {
        if (name == form.name) return &form;
    }
    return nullptr;
}

// NB and NR switch on at the view's stored level, never below 1, because level 0 would give the
// same digits as off. With noiseBlankerLevel 0, switching NB on sends "NL00" followed by 1 as two
// digits. Any name not matched here falls through to VOX.
std::string functionCommand(const std::string& name, bool on, const RadioView& view) {
    if (name == "NB")
        return on ? "NL00" + digits(std::max(1, view.noiseBlankerLevel), 2) : "NL0000";
    if (name == "NR")
        return on ? "RL0" + digits(std::max(1, view.noiseReductionLevel), 2) : "RL000";
    if (name == "ANF") return on ? "BC01" : "BC00";
    if (name == "COMP") return on ? "PR01" : "PR00";
    if (name == "MON") return radio::monitorSwitch(on);
    if (name == "FBKIN") return on ? "BI1" : "BI0";
    return on ? "VX1" : "VX0";
}

// Strips the query prefix and looks for any non-zero digit. "NL0005" against "NL0" leaves "005",
// which reads as on; "RL000" leaves "00", which reads as off. An answer no longer than the query
// leaves nothing and reads as off.
bool switchedOn(const std::string& answer, const std::string& query) {
    const std::string value = answer.substr(std::min(query.size(), answer.size()));
    return value.find_first_not_of('0') != std::string::npos;
}

// The preamp's query on the program's band: HF and 6 m, 2 m, 70 cm.
constexpr int kBand2m = 12, kBand70cm = 13, kBandGeneral = 14;
// Band indexes 12 and 13 select the 2 m and 70 cm preamp queries. Every other band, including 14,
// queries "PA0".
std::string preampQuery(const RadioView& view) {
    if (view.bandIndex == kBand2m) return "PA1";
    if (view.bandIndex == kBand70cm) return "PA2";
    return "PA0";
}
// Bands below 12, and band 14, have the attenuator. On 2 m and 70 cm, reading ATT answers "not
// available".
bool hasAttenuator(const RadioView& view) {
    return view.bandIndex < kBand2m || view.bandIndex == kBandGeneral;
}
// dB of the preamp's steps and of the attenuator, as the capabilities list them.
constexpr int kPreampStepDb = 10;
// interpretAnswers reports the attenuator as 12 dB when its digit is non-zero and 0 dB otherwise.
// The preamp reports its digit times 10, so "PA02" gives 20.
constexpr int kAttenuatorDb = 12;

// A plan that carries only a status and no commands and no expected answers.
CatPlan failed(int code) {
    CatPlan plan;
    plan.status = code;
    return plan;
}

// The commands go in order, and a single answer, named by `expect`, is awaited; here that is
// always the last command, the read-back query.
CatPlan exchange(std::vector<std::string> commands, std::string expect) {
    CatPlan plan;
    plan.commands = std::move(commands);
    plan.expect = {std::move(expect)};
    return plan;
}

// An unknown name fails as the reference server does, a read-only level (STRENGTH, RAWSTR, SWR,
// ALC) is not available, and the value must be a fraction from 0 to 1.
CatPlan planSetLevel(const Request& request, const RadioView& view) {
    const LevelEntry* entry = findLevel(request.args[0]);
    if (!entry) return failed(unknownLevelStatus(request.command));
    if (!entry->settable) return failed(status::kNotAvailable);
    double value = 0;
    if (!parseNumber(request.args[1], value) || value < 0.0 || value > 1.0)
        return failed(status::kInvalid);
    if (entry->level == Level::RfPower) {
        // Below the radio's lowest power it is sent its lowest, which it takes; the 10 W
        // head goes in half watts ("PC10.5", "PC15.5"), the 100 W amplifier in whole ones.
        const std::string range = view.hundredWatts ? "2" : "1";
        // Example on the 100 W amplifier: 0.5 gives 50 W, sent as "PC2" followed by 50 as three
        // digits.
        if (view.hundredWatts) {
            const long watts = std::max(std::lround(value * 100), std::lround(kLowestWattsHundred));
            return exchange({"PC" + range + digits(watts, 3), "PC"}, "PC");
        }
        // On the 10 W head the fraction times 10 is rounded to the nearest half watt. 0.73 gives
        // 7.3, doubled 14.6, rounded 15, halved 7.5, sent as "PC17.5". 0.5 gives exactly 5, so it
        // is sent as three whole-watt digits.
        const double halves = std::max(std::round(value * 10 * 2) / 2, kLowestWattsTen);
        const long whole = static_cast<long>(halves);
        const std::string watts = halves == whole ? digits(whole, 3) : std::to_string(whole) + ".5";
        return exchange({"PC" + range + watts, "PC"}, "PC");
    }
    // Other settable levels scale 0–1 onto 0–255. 0.5 gives 127.5, which lround takes to 128, sent
    // after the query as three digits: "AG0128".
    const long raw = std::lround(value * 255.0);
    return exchange({std::string(entry->query) + digits(raw, 3), entry->query}, entry->query);
}

// The text after the code must pass isDigits for three digits: "SM0123" gives 123. Any other shape
// returns false, which interpretLevel reports as a protocol error.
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

// Used when an answer's shape does not fit the request. This differs from kRejected, which means
// the radio answered properly but did not take the value.
CatResult protocolError() {
    CatResult result;
    result.status = status::kProtocol;
    return result;
}

// The power of a "PC" answer as the protocol's fraction of the head's full power.
double powerFractionOfAnswer(const std::string& answer, const RadioView& view) {
    // Range digit '2', or the view's hundredWatts, makes 100 W full power; otherwise it is 10 W. A
    // power text of "5.5" on the 10 W head reads 0.55. The result is capped at 1.
    const radio::PowerAnswer power = radio::readPowerAnswer(answer);
    const double maxWatts = power.range == '2' || view.hundredWatts ? 100.0 : 10.0;
    return std::min(1.0, std::strtod(power.text.c_str(), nullptr) / maxWatts);
}

CatResult interpretLevel(const Request& request, const RadioView& view, const std::string& answer) {
    const LevelEntry* entry = findLevel(request.args[0]);
    if (!entry) return protocolError();
    // For a set, the name is already known, so success is returned without reading the answer's
    // digits.
    if (request.command == Command::SetLevel) return CatResult{};
    int raw = 0;
    if (entry->level == Level::RfPower) {
        // "PC", the range digit, then three digits of watts or half watts ("5.5").
        if (!radio::readPowerAnswer(answer).found) return protocolError();
        (void)raw;
        return values({{"", formatFloat(powerFractionOfAnswer(answer, view))}});
    }
    if (!readingOf(answer, std::string(entry->query).size(), raw)) return protocolError();
    // Examples: "SM0131" gives 0 dB (S9); "RM6120" gives SWR 2.0; "AG0128" gives 128/255, about
    // 0.502.
    switch (entry->level) {
        case Level::Strength:
            return values({{"", std::to_string(strengthDbOfRaw(raw))}});
        case Level::RawStrength:
            return values({{"", std::to_string(raw)}});
        case Level::Swr:
            return values({{"", formatFloat(swrOfRaw(raw))}});
        default:
            return values({{"", formatFloat(std::min(1.0, raw / 255.0))}});
    }
}

}  // namespace

// A name is accepted only when its character is known to the radio as a plain or a data mode. A
// row with neither index gives 0, just as an unknown name does, and 0 is what modeRequest treats
// as invalid.
char radioModeOfName(const std::string& name) {
    for (const ModeName& mode : kModes) {
        if (name != mode.name) continue;
        if (modeIndexOfRadioChar(mode.radio) != 0 || modeIndexOfDataChar(mode.radio) != 0)
            return mode.radio;
    }
    return 0;
}

// Returns an empty string for a character not in kModes; interpretAnswers treats that as a
// protocol error.
std::string nameOfRadioMode(char radio) {
    for (const ModeName& mode : kModes) {
        if (mode.radio == radio) return mode.name;
    }
    return "";
}

bool hasWidthChoice(char mode) {
    return widthTableOf(mode) != 0;
}

// Gives 0 both for an invalid request and for one that leaves the width unchanged, so the two
// cannot be told apart from this result.
int widthIndexOfModeRequest(const Request& request) {
    char mode = 0;
    int widthIndex = 0;
    return modeRequest(request, mode, widthIndex) ? widthIndex : 0;
}

int modeIndexOfDataChar(char mode) {
    return quorvel::radio::modeIndexOfDataModeChar(mode);
}

// Index 0 means no mode and gives 0. Data modes come from the radio forms. Otherwise the first
// kModes row whose character maps to the index wins, so table order decides between characters
// that share an index.
char radioCharOfModeIndex(int modeIndex, bool data) {
    if (modeIndex == 0) return 0;
    if (data) return quorvel::radio::dataModeCharOf(modeIndex);
    for (const ModeName& mode : kModes) {
        if (modeIndexOfRadioChar(mode.radio) == modeIndex) return mode.radio;
    }
    return 0;
}

// Skips "SH", the receiver digit and the zero, then needs two digits: "SH0012" gives 12. Any other
// answer gives 0.
int widthIndexOfAnswer(const std::string& answer) {
    const std::string width = answer.substr(std::min<std::size_t>(4, answer.size()));
    return isDigits(width, 2) ? std::atoi(width.c_str()) : 0;
}

int modeIndexOfRadioChar(char radio) {
    return quorvel::radio::modeIndexOfModeChar(radio);
}

// Searches sideband indexes 9–21, or CW indexes 1–12, for the width nearest `hz`. Because of `<=`,
// a later index wins a tie, so of two equally near widths the higher index is kept. A mode outside
// both gives 0.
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

// AM, FM and their narrow and C4FM forms have fixed passbands and ignore the index. CW and CWR
// read the CW table. Every other character, including the data sidebands, reads the SSB table.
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

// The reflected CRC-32, computed bit by bit: the register starts at all ones, each byte is xored
// in and shifted eight times, and the result is inverted.
unsigned long crc32Of(const std::string& text) {
    constexpr unsigned long kPolynomial = 0xEDB88320UL;
    unsigned long crc = 0xFFFFFFFFUL;
    for (unsigned char byte : text) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? kPolynomial : 0);
    }
    return crc ^ 0xFFFFFFFFUL;
}

// Interpolates linearly between neighbouring points and rounds. Raw 137 lies between 131 (0 dB)
// and 143 (5 dB) and gives 5 × 6/12 = 2.5, rounded to 3. Raw 10 or less gives -54, and anything
// above 255 gives 60.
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

// Raw 140 lies between 120 (SWR 2.0) and 160 (SWR 3.0) and gives 2.5. Raw 50 or less reads 1.0,
// and anything past 200 stays at 5.0.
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

// A request the parser refused passes its status straight through. Frequency reads and sets use
// the selected VFO's code, FA or FB, taken from the view.
CatPlan planCat(const Request& request, const RadioView& view) {
    if (request.parseStatus != status::kOk) return failed(request.parseStatus);
    const std::string vfoCode = view.vfoB ? "FB" : "FA";
    switch (request.command) {
        case Command::GetFreq:
            return exchange({vfoCode}, vfoCode);
        case Command::SetFreq:
        case Command::SetSplitFreq: {
            // The transmit frequency of a split is VFO B's, whichever VFO is selected.
            const std::string code = request.command == Command::SetSplitFreq ? "FB" : vfoCode;
            double hz = 0;
            if (!parseNumber(request.args[0], hz)) return failed(status::kInvalid);
            // The frequency is rounded to whole hertz before the receive check and sent as nine
            // digits: 14074000.4 gives "FA" followed by 014074000.
            const long whole = std::lround(hz);
            if (!radioReceives(static_cast<double>(whole))) return failed(status::kInvalid);
            return exchange({code + digits(whole, 9), code}, code);
        }
        case Command::GetSplitFreq:
            return exchange({"FB"}, "FB");
        case Command::GetMode:
            return planModeGet(kMainReceiver);
        case Command::GetSplitMode:
            return planModeGet(kSubReceiver);
        case Command::SetMode:
            return planModeSet(request, kMainReceiver);
        case Command::SetSplitMode:
            return planModeSet(request, kSubReceiver);
        case Command::GetVfo:
            return exchange({"VS"}, "VS");
        case Command::SetVfo: {
            const int vfo = vfoOfName(request.args[0], view.vfoB);
            if (vfo < 0) return failed(status::kInvalid);
            // The VFO is selected by its number, "VS0" or "VS1", and then read back with "VS".
            return exchange({"VS" + std::to_string(vfo), "VS"}, "VS");
        }
        // Split is the radio's transmit VFO ("FT1" on VFO B); its split switch "ST1" would
        // hold VFO B's frequency against CAT.
        case Command::GetSplit:
            return exchange({radio::kSplitQuery}, radio::kSplitQuery);
        case Command::SetSplit: {
            // The VFO argument is only validated; it does not change which commands are sent.
            if (request.args[0] != "0" && request.args[0] != "1") return failed(status::kInvalid);
            if (vfoOfName(request.args[1], view.vfoB) < 0) return failed(status::kInvalid);
            return exchange(
                {std::string(request.args[0] == "1" ? radio::kSplitOn : radio::kSplitOff),
                 radio::kSplitQuery},
                radio::kSplitQuery);
        }
        case Command::GetPtt:
            return exchange({"TX"}, "TX");
        case Command::SetPtt: {
            long ptt = 0;
            // PTT values 1 to 3 all send "TX1". interpretAnswers then counts any non-zero answer
            // digit as on.
            if (!parseWhole(request.args[0], ptt) || ptt < 0 || ptt > 3)
                return failed(status::kInvalid);
            return exchange({ptt == 0 ? "TX0" : "TX1", "TX"}, "TX");
        }
        case Command::GetFunc:
        case Command::SetFunc: {
            const FunctionForm* form = findFunction(request.args[0]);
            if (!form)
                return failed(request.command == Command::SetFunc ? status::kNotAvailable
                                                                  : status::kInvalid);
            if (request.command == Command::GetFunc) return exchange({form->query}, form->query);
            long on = 0;
            if (!parseWhole(request.args[1], on) || on < 0 || on > 1)
                return failed(status::kInvalid);
            return exchange({functionCommand(form->name, on == 1, view), form->query}, form->query);
        }
        case Command::GetRigInfo: {
            CatPlan plan;
            // Frequency, mode and width for VFO A, then the same for VFO B, all expected back in
            // this order; interpretAnswers reads them in threes.
            plan.commands = {"FA", "MD0", "SH0", "FB", "MD1", "SH1"};
            plan.expect = plan.commands;
            return plan;
        }
        case Command::SetPowerStat: {
            // Switching on sends "PS1" and reads the state back with "PS".
            if (request.args[0] == "1") return exchange({"PS1", "PS"}, "PS");
            if (request.args[0] != "0") return failed(status::kInvalid);
            // Switched off, the radio answers nothing more.
            CatPlan plan;
            // No answer is expected, and interpretAnswers returns success without reading any.
            plan.commands = {"PS0"};
            return plan;
        }
        case Command::GetLevel: {
            if (request.args[0] == "PREAMP") {
                const std::string query = preampQuery(view);
                return exchange({query}, query);
            }
            if (request.args[0] == "ATT") {
                if (!hasAttenuator(view)) return failed(status::kNotAvailable);
                return exchange({"RA0"}, "RA0");
            }
            const LevelEntry* entry = findLevel(request.args[0]);
            if (!entry) return failed(unknownLevelStatus(request.command));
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
    // Checked before the empty-answers test, because switching off expects no answers at all.
    if (request.command == Command::SetPowerStat && request.args[0] == "0") return CatResult{};
    if (answers.empty()) return protocolError();
    const std::string& answer = answers.front();
    switch (request.command) {
        case Command::GetFreq:
        case Command::SetFreq:
        case Command::GetSplitFreq:
        case Command::SetSplitFreq: {
            // Skips the two-letter code and needs nine digits: "FA014074000" gives 14074000.
            const std::string nine = answer.substr(std::min<std::size_t>(2, answer.size()));
            if (!isDigits(nine, 9)) return protocolError();
            if (request.command == Command::SetFreq || request.command == Command::SetSplitFreq) {
                // The radio keeps what it can tune to: a frequency that reads back otherwise
                // was not taken.
                double hz = 0;
                parseNumber(request.args[0], hz);
                // A set compares the read-back with the rounded request, so asking for 14074000.6
                // expects 14074001.
                if (std::atol(nine.c_str()) != std::lround(hz))
                    return CatResult{status::kRejected, {}};
                return CatResult{};
            }
            const char* label =
                request.command == Command::GetSplitFreq ? "TX Frequency" : "Frequency";
            return values({{label, std::to_string(std::atol(nine.c_str()))}});
        }
        case Command::GetMode:
        case Command::GetSplitMode: {
            // The mode answer is "MD", the receiver digit and the mode character, four characters
            // in all. A missing or malformed width falls back to index 0.
            if (answers.size() < 2 || answer.size() != 4) return protocolError();
            const std::string name = nameOfRadioMode(answer[3]);
            if (name.empty()) return protocolError();
            // "SH", the receiver's digit, a zero and two digits of the width index.
            const std::string width =
                answers[1].substr(std::min<std::size_t>(4, answers[1].size()));
            const int index = isDigits(width, 2) ? std::atoi(width.c_str()) : 0;
            const std::string passband = std::to_string(passbandOfWidth(answer[3], index));
            if (request.command == Command::GetSplitMode)
                return values({{"TX Mode", name}, {"TX Passband", passband}});
            return values({{"Mode", name}, {"Passband", passband}});
        }
        case Command::SetMode:
        case Command::SetSplitMode: {
            char mode = 0;
            int widthIndex = 0;
            if (answer.size() != 4 || !modeRequest(request, mode, widthIndex))
                return protocolError();
            // Either the mode or the width not taken is the client's refusal.
            if (answer[3] != mode) return CatResult{status::kRejected, {}};
            if (widthIndex > 0) {
                if (answers.size() < 2) return protocolError();
                const std::string width =
                    answers[1].substr(std::min<std::size_t>(4, answers[1].size()));
                if (!isDigits(width, 2) || std::atoi(width.c_str()) != widthIndex)
                    return CatResult{status::kRejected, {}};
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
                // The third character of the split answer is compared with the requested "0" or
                // "1".
                if (answer[2] != request.args[0][0]) return CatResult{status::kRejected, {}};
                return CatResult{};
            }
            const bool split = answer == radio::kSplitOn;
            // The transmit VFO is B when split is on with VFO A selected, or when split is off
            // with VFO B selected, which is split != vfoB.
            return values({{"Split", split ? "1" : "0"}, {"TX VFO", vfoName(split != view.vfoB)}});
        }
        case Command::GetPtt:
        case Command::SetPtt: {
            // Only "TX0" to "TX2" are accepted; any non-zero digit counts as transmitting.
            if (answer.size() != 3 || answer[2] < '0' || answer[2] > '2') return protocolError();
            const bool on = answer[2] != '0';
            if (request.command == Command::SetPtt) {
                if (on != (std::atol(request.args[0].c_str()) != 0))
                    return CatResult{status::kRejected, {}};
                return CatResult{};
            }
            return values({{"PTT", on ? "1" : "0"}});
        }
        case Command::GetFunc:
        case Command::SetFunc: {
            const FunctionForm* form = findFunction(request.args[0]);
            // The answer must be longer than the query, so that at least one digit follows it.
            if (!form || answer.size() <= std::string(form->query).size()) return protocolError();
            const bool on = switchedOn(answer, form->query);
            if (request.command == Command::SetFunc) {
                if (on != (request.args[1] == "1")) return CatResult{status::kRejected, {}};
                return CatResult{};
            }
            return values({{"", on ? "1" : "0"}});
        }
        case Command::SetPowerStat:
            if (answer != "PS1") return CatResult{status::kRejected, {}};
            return CatResult{};
        case Command::GetRigInfo: {
            // Six answers, in planCat's order: FA, MD0, SH0, FB, MD1, SH1.
            if (answers.size() < 6) return protocolError();
            // One line a VFO, then the split, the radio and the protocol's version, then
            // the CRC of all that.
            std::string text;
            for (int vfo = 0; vfo < 2; ++vfo) {
                const std::string& freq = answers[static_cast<std::size_t>(vfo * 3)];
                const std::string& mode = answers[static_cast<std::size_t>(vfo * 3 + 1)];
                const std::string& width = answers[static_cast<std::size_t>(vfo * 3 + 2)];
                const std::string hz = freq.substr(std::min<std::size_t>(2, freq.size()));
                if (!isDigits(hz, 9) || mode.size() != 4 || nameOfRadioMode(mode[3]).empty())
                    return protocolError();
                // VFO B is marked as transmitting when split is on, VFO A when split is off; RX is
                // given to VFO A in every case.
                const bool transmits = (vfo == 1) == view.splitOn;
                text += std::string("VFO=") + (vfo == 0 ? "VFOA" : "VFOB") +
                        " Freq=" + std::to_string(std::atol(hz.c_str())) +
                        " Mode=" + nameOfRadioMode(mode[3]) + " Width=" +
                        std::to_string(passbandOfWidth(mode[3], widthIndexOfAnswer(width))) +
                        " RX=" + (vfo == 0 ? "1" : "0") + " TX=" + (transmits ? "1" : "0") + "\n";
            }
            text += std::string("Split=") + (view.splitOn ? "1" : "0") + " SatMode=0\n";
            text += "Rig=FTX\nApp=Quorvel\nVersion=20210506 1.0.0\n";
            char crc[32];
            // Eight lower-case hex digits of the CRC over all the text before it, appended as the
            // last line.
            std::snprintf(crc, sizeof crc, "CRC=0x%08lx\n", crc32Of(text));
            return values({{"", text + crc}});
        }
        case Command::GetLevel:
        case Command::SetLevel:
            if (request.args[0] == "PREAMP" || request.args[0] == "ATT") {
                // Preamp and attenuator answers carry one digit after their three-character query:
                // "RA01" reads 12 dB, "PA01" reads 10 dB.
                const std::string digit = answer.substr(std::min<std::size_t>(3, answer.size()));
                if (!isDigits(digit, 1)) return protocolError();
                const int step = digit[0] - '0';
                const int db = request.args[0] == "ATT" ? (step != 0 ? kAttenuatorDb : 0)
                                                        : step * kPreampStepDb;
                return values({{"", std::to_string(db)}});
            }
            return interpretLevel(request, view, answer);
        case Command::GetPowerStat: {
            // Any power answer other than "PS0" or "PS1" is a protocol error.
            if (answer != "PS0" && answer != "PS1") return protocolError();
            return values({{"Power Status", answer == "PS1" ? "1" : "0"}});
        }
        default:
            // Any other command has no answer shape here and is reported as a protocol error.
            return protocolError();
    }
}

}  // namespace quorvel::rig
