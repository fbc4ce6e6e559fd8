// The simulated transceiver: a table of settings plus the few commands whose effect reaches
// further than one value (frequencies, band select, power, menus, split, status).
#include "RadioModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace ftxsim {
namespace {

const char* const kDigits = "0123456789";

bool allOf(const std::string& text, const std::string& charset) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return charset.find(c) != std::string::npos; });
}

// Formats with "%0*ld", zero-filled to at least `width` characters; a wider value is not cut, so
// padded(14250000, 9) gives "014250000".
std::string padded(long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return buffer;
}

// A refusal counts as not accepted and is answered "?;".
Outcome refused() {
    return Outcome{false, "?;"};
}
// Accepted with an empty reply, as set commands are.
Outcome silent() {
    return Outcome{true, ""};
}
// Adds the terminating ";" so handlers build replies without it.
Outcome answer(const std::string& text) {
    return Outcome{true, text + ";"};
}

// Band codes and their first frequencies; the general-coverage code 11 takes everything
// outside the amateur bands.
struct Band {
    // low and high bound the band inclusively; start is what band select recalls before any
    // frequency has been remembered for that band.
    int code;
    long low, high, start;
};
// Scanned in order by bandCodeFor, and the first band whose range holds the frequency wins; code
// 11 is left out because it is the fallback.
const Band kBands[] = {
    {0, 1800000, 2000000, 1900000},        {1, 3500000, 4000000, 3600000},
    {2, 5000000, 5500000, 5400000},        {3, 7000000, 7300000, 7100000},
    {4, 10100000, 10150000, 10100000},     {5, 14000000, 14350000, 14200000},
    {6, 18068000, 18168000, 18100000},     {7, 21000000, 21450000, 21200000},
    {8, 24890000, 24990000, 24890000},     {9, 28000000, 29700000, 28500000},
    {10, 50000000, 54000000, 50150000},    {12, 118000000, 137000000, 118100000},
    {13, 144000000, 148000000, 145000000}, {14, 420000000, 450000000, 432000000},
};
constexpr int kGeneralCoverage = 11;
constexpr long kGeneralStart = 9670000;
// Set commands for FA and FB outside these bounds are refused, and setFrequency clamps to them.
constexpr long kLowestHz = 30000;
constexpr long kHighestHz = 470000000;

// The radio's menu: items per group and section (groups 01-11, sections 01-07).
struct MenuSection {
    // The group and section as a four-digit prefix; items are numbered 1 to `items`.
    const char* section;
    int items;
};
// A section not listed here has no items, so every number in it fails menuExists.
const MenuSection kMenu[] = {
    {"0101", 17}, {"0102", 15}, {"0103", 37}, {"0104", 18}, {"0105", 16}, {"0106", 3},
    {"0201", 18}, {"0202", 11}, {"0301", 17}, {"0302", 4},  {"0303", 6},  {"0304", 19},
    {"0305", 13}, {"0306", 14}, {"0307", 14}, {"0401", 8},  {"0402", 7},  {"0403", 5},
    {"0404", 3},  {"0501", 8},  {"0601", 9},  {"0602", 8},  {"0603", 5},  {"0604", 1},
    {"0701", 6},  {"0702", 5},  {"0703", 7},  {"0704", 8},  {"0801", 1},  {"0802", 8},
    {"0803", 3},  {"0804", 7},  {"0806", 9},  {"0901", 16}, {"0902", 16}, {"0903", 16},
    {"0904", 16}, {"0905", 16}, {"1101", 4},
};
// How long a locking menu access keeps the radio silent, in the same milliseconds as handle's
// nowMs.
constexpr long long kHangMs = 10000;

}  // namespace

// The last two digits are the item, checked against its section: "010317" is section "0103" item
// 17, within 37, so true; "010300" has item 0 and is false.
bool menuExists(const std::string& number) {
    if (number.size() != 6 || !allOf(number, kDigits)) return false;
    const int item = std::stoi(number.substr(4));
    for (const MenuSection& section : kMenu)
        if (number.compare(0, 4, section.section) == 0) return item >= 1 && item <= section.items;
    return false;
}

bool menuHangs(const std::string& number) {
    return number == "030601" || number == "040108";
}

// Four-digit sections compare as strings in numeric order because they have equal width. "030406"
// is section "0304" item 6, at least 3 and a multiple of 3, so signed; "030404" is not.
bool menuIsSigned(const std::string& number) {
    if (!menuExists(number)) return false;
    const std::string section = number.substr(0, 4);
    const int item = std::stoi(number.substr(4));
    if ((section >= "0101" && section <= "0105") || section == "0201") return item <= 3;
    if (section == "0303") return item == 5;
    if (section == "0304") return item >= 3 && item % 3 == 0;
    return false;
}

// 7074000 lies in 7000000-7300000 and gives 3; 9670000 is in no band and gives 11.
int bandCodeFor(long hz) {
    for (const Band& band : kBands)
        if (hz >= band.low && hz <= band.high) return band.code;
    return kGeneralCoverage;
}

RadioModel::RadioModel() : RadioModel(Options{}) {}

// Settings are registered first, then one generic handler per two-letter code, then the special
// handlers. The handlers capture `this`, so they act on the object that built them.
RadioModel::RadioModel(Options options) : options_(std::move(options)) {
    const std::string d = kDigits;
    // One-digit flag with range 0 to max: flag("GT0", 6, "2") accepts "GT00" through "GT06".
    auto flag = [&](const std::string& key, long max = 1, std::string initial = "0") {
        addSetting({key, {1}, d, 0, max, false, std::move(initial)});
    };
    auto level = [&](const std::string& key, long min, long max, std::string initial) {
        addSetting({key, {3}, d, min, max, false, std::move(initial)});
    };
    // Meters are read-only with range 0-255; only setReading changes them.
    auto meter = [&](const std::string& key) { addSetting({key, {3}, d, 0, 255, true, "000"}); };

    // Min -1 skips the range check; read-only, so only "ID" queries are answered, with the
    // configured four digits.
    addSetting({"ID", {4}, d, -1, -1, true, options_.id});
    level("AG0", 0, 255, "040");
    level("AG1", 0, 255, "000");
    level("RG0", 0, 255, "255");
    level("RG1", 0, 255, "255");
    flag("GT0", 6, "2");
    addSetting({"ML0", {3}, d, 0, 1, false, "000"});
    level("ML1", 0, 100, "020");
    flag("PR0");
    flag("PR1");
    flag("VX");
    flag("BI");
    level("KS", 4, 60, "020");
    level("MG", 0, 100, "050");
    level("PL", 0, 100, "050");
    level("SQ0", 0, 255, "008");
    flag("AI");
    // No range, so any three digits are accepted.
    addSetting({"AC", {3}, d, -1, -1, false, "000"});
    flag("NA0");
    // Width: "SH0" then a zero and the two-digit width index.
    addSetting({"SH0", {3}, d, 0, 99, false, "016"});
    // The sub receiver (VFO B) has its own width and mode.
    addSetting({"SH1", {3}, d, 0, 99, false, "016"});
    flag("VS");
    flag("BC0");
    flag("CT0", 3);
    addSetting({"NL0", {3}, d, -1, -1, false, "000"});
    flag("OS0", 2);
    flag("RA0");
    addSetting({"RL0", {2}, d, -1, -1, false, "00"});
    flag("TX", 2);
    // Tone numbers: CTCSS 000-049, DCS by its index 000-103 in the radio's table.
    addSetting({"CN00", {3}, d, 0, 49, false, "000"});
    addSetting({"CN01", {3}, d, 0, 103, false, "000"});
    flag("PA0", 2);
    flag("PA1", 2);
    flag("PA2", 2);
    // Contour: on/off and its frequency, both as four digits.
    for (const char* key : {"CO00", "CO01", "CO02", "CO03"})
        addSetting({key, {4}, d, -1, -1, false, "0000"});
    addSetting({"MD0", {1}, "123456789ABCDEH", -1, -1, false, "2"});
    addSetting({"MD1", {1}, "123456789ABCDEH", -1, -1, false, "2"});
    flag("LM0", 5);
    flag("PB0", 5);
    meter("SM0");
    for (const char* key : {"RM1", "RM2", "RM3", "RM4", "RM5", "RM6"}) meter(key);

    // Codes sharing two letters, such as "AG0" and "AG1", get a single "AG" handler; handleSetting
    // picks the setting by selector.
    for (const auto& [key, def] : defs_) {
        const std::string code = key.substr(0, 2);
        if (!handlers_.count(code))
            handlers_[code] = [this, code](const std::string& p) { return handleSetting(code, p); };
    }
    // Assigned after the loop, so they replace any generic handler with the same code.
    handlers_["FA"] = [this](const std::string& p) { return handleFrequency('A', p); };
    handlers_["FB"] = [this](const std::string& p) { return handleFrequency('B', p); };
    handlers_["BS"] = [this](const std::string& p) { return handleBandSelect(p); };
    handlers_["PS"] = [this](const std::string& p) { return handlePower(p); };
    handlers_["EX"] = [this](const std::string& p) { return handleMenu(p); };
    handlers_["IF"] = [this](const std::string& p) { return handleInformation(p); };
    handlers_["PC"] = [this](const std::string& p) { return handleTxPower(p); };
    handlers_["ST"] = [this](const std::string& p) { return handleSplit(p); };
    handlers_["FT"] = [this](const std::string& p) { return handleTransmitVfo(p); };
    handlers_["ZI"] = [this](const std::string& p) { return handleZeroIn(p); };
    // Only "VM000" is accepted, and it can only leave memory mode; entering it is left to
    // setMemoryMode.
    handlers_["VM"] = [this](const std::string& p) {
        if (p != "000") return refused();
        memoryMode_ = false;
        return silent();
    };
    // ST, FT and PC live in values_ without a definition, so only their own handlers read and
    // write them. PC starts at "006" for the 10 W head on battery, "010" for the 10 W head
    // otherwise, and "050" for the 100 W head.
    values_["ST"] = "0";
    values_["FT"] = "0";
    values_["PC"] = options_.head == 10 ? (options_.battery ? "006" : "010") : "050";

    // General coverage starts at kGeneralStart, since it has no row in kBands.
    for (const Band& band : kBands) bandMemory_[band.code] = band.start;
    bandMemory_[kGeneralCoverage] = kGeneralStart;
}

void RadioModel::addSetting(SettingDef def) {
    // Stored before def is moved from.
    values_[def.key] = def.initial;
    defs_[def.key] = std::move(def);
}

std::optional<Outcome> RadioModel::handle(const std::string& command) {
    // Time 0: once a hang starts here, it lasts until a timed call passes 10 000 ms.
    return handle(command, 0);
}

// The order matters: an active hang silences everything, a locking menu access starts a hang only
// while powered, power-off swallows everything except "PS1", and only then is the syntax checked.
std::optional<Outcome> RadioModel::handle(const std::string& command, long long nowMs) {
    // -1 means not hung; the first call at or after the deadline clears the hang and is handled
    // normally.
    if (hungUntilMs_ >= 0) {
        if (nowMs < hungUntilMs_) return std::nullopt;
        hungUntilMs_ = -1;
    }
    // The six characters after "EX" are the menu number and anything from position 8 on is the
    // value. A value with no digit is a signed query: "EX010101+" on section 0101, item 1, starts
    // a hang, while "EX010101+5" carries a digit and reaches handleMenu.
    if (command.size() > 2 && command.compare(0, 2, "EX") == 0) {
        const std::string number = command.substr(2, 6);
        const std::string value = command.substr(std::min<std::size_t>(command.size(), 8));
        const bool signedQuery = !value.empty() &&
                                 value.find_first_of(kDigits) == std::string::npos &&
                                 menuIsSigned(number);
        if (powerOn_ && (menuHangs(number) || signedQuery)) {
            hungUntilMs_ = nowMs + kHangMs;
            return std::nullopt;
        }
    }
    // Turning the radio on with "PS1" gets no reply either.
    if (!powerOn_) {
        // Switched off, the radio only listens for the power-on command.
        if (command == "PS1") powerOn_ = true;
        return std::nullopt;
    }
    if (command.size() < 2 || !std::isupper(static_cast<unsigned char>(command[0])) ||
        !std::isupper(static_cast<unsigned char>(command[1])))
        return refused();
    auto handler = handlers_.find(command.substr(0, 2));
    if (handler == handlers_.end()) return refused();
    const std::string code = command.substr(0, 2);
    // In memory mode the frequency and the repeater shift are the channel's.
    if (memoryMode_ && (code == "FA" || code == "FB" || code == "OS") &&
        command.size() > (code == "OS" ? 3u : 2u))
        return refused();
    // Snapshots taken so that any handler that changes VFO A or the mode, such as band select, is
    // reported under auto information without reporting it itself.
    const std::string modeBefore = values_["MD0"];
    const long frequencyBefore = vfoA_;
    Outcome outcome = handler->second(command.substr(2));
    if (vfoA_ != frequencyBefore) reportChange("FA");
    if (values_["MD0"] != modeBefore) reportChange("MD");
    return outcome;
}

// defs_ is ordered, so lower_bound(code) reaches the first key with this code and the loop stops
// at the first that lacks it. For "CN" with "01005", "CN00" fails and "CN01" matches, leaving
// "005". An empty selector ("VX") matches any parameters.
Outcome RadioModel::handleSetting(const std::string& code, const std::string& params) {
    // The setting whose selector starts the parameters; the longest selector wins.
    const SettingDef* def = nullptr;
    for (auto it = defs_.lower_bound(code); it != defs_.end() && it->first.compare(0, 2, code) == 0;
         ++it) {
        const std::string selector = it->first.substr(2);
        if (params.compare(0, selector.size(), selector) == 0 &&
            (!def || selector.size() > def->key.size() - 2))
            def = &it->second;
    }
    if (!def) return refused();
    // An empty value is a query: "AG0" answers "AG0040;".
    const std::string value = params.substr(def->key.size() - 2);
    if (value.empty()) return answer(def->key + values_[def->key]);
    if (def->readOnly) return refused();
    if (std::find(def->widths.begin(), def->widths.end(), value.size()) == def->widths.end() ||
        !allOf(value, def->charset))
        return refused();
    std::string stored = value;
    // The range applies only when min is at least 0; "KS003" gives 3, below 4, and is refused.
    if (def->min >= 0) {
        const long number = std::stol(value);
        if (number < def->min || number > def->max) return refused();
    }
    // A value shorter than the reply width is zero-filled on the left before it is stored.
    const std::size_t width = def->widths.front();
    if (stored.size() < width) stored.insert(0, width - stored.size(), '0');
    values_[def->key] = stored;
    return silent();
}

Outcome RadioModel::handleFrequency(char vfo, const std::string& params) {
    long& target = vfo == 'A' ? vfoA_ : vfoB_;
    // Query: "FA" answers "FA014250000;" at the initial frequency.
    if (params.empty()) return answer(std::string("F") + vfo + padded(target, 9));
    if (params.size() != 9 || !allOf(params, kDigits)) return refused();
    if (vfo == 'B' && values_["ST"] == "1") return refused();  // held by the split switch
    const long hz = std::stol(params);
    if (hz < kLowestHz || hz > kHighestHz) return refused();
    target = hz;
    // Only VFO A feeds band memory.
    if (vfo == 'A') rememberBandFrequency(hz);
    return silent();
}

void RadioModel::rememberBandFrequency(long hz) {
    bandMemory_[bandCodeFor(hz)] = hz;
}

// Takes "0" plus a two-digit band code, e.g. "BS005" recalls 14200000 unless 20 m was left
// elsewhere; codes without memory such as 15 are refused. The current frequency is remembered
// first, so going back to its band restores it.
Outcome RadioModel::handleBandSelect(const std::string& params) {
    if (params.size() != 3 || params[0] != '0' || !allOf(params, kDigits)) return refused();
    auto band = bandMemory_.find(std::stoi(params.substr(1)));
    if (band == bandMemory_.end()) return refused();
    rememberBandFrequency(vfoA_);
    vfoA_ = band->second;
    return silent();
}

Outcome RadioModel::handlePower(const std::string& params) {
    // Always "PS1": while off, handle never reaches this handler.
    if (params.empty()) return answer("PS1");
    if (params == "0") {
        powerOn_ = false;
        return silent();
    }
    return params == "1" ? silent() : refused();
}

Outcome RadioModel::handleMenu(const std::string& params) {
    // Menu addresses are always six digits, and only those of the radio's menu.
    if (params.size() < 6) return refused();
    const std::string number = params.substr(0, 6);
    if (!menuExists(number)) return refused();
    const std::string value = params.substr(6);
    // An item never set answers "0", e.g. "EX0101010;".
    if (value.empty()) {
        auto known = menus_.find(number);
        return answer("EX" + number + (known == menus_.end() ? "0" : known->second));
    }
    // The value is kept as text, unchecked against the item.
    if (!allOf(value, std::string(kDigits) + "+-.")) return refused();
    menus_[number] = value;
    return silent();
}

Outcome RadioModel::handleInformation(const std::string& params) {
    if (!params.empty()) return refused();
    // Channel, VFO A, clarifier, mode, VFO/memory, tone mode and repeater shift.
    return answer("IF001" + padded(vfoA_, 9) + "+000000" + values_["MD0"] + "0" + values_["CT0"] +
                  "00" + values_["OS0"]);
}

// The range digit is 1 on the 10 W head and 2 otherwise; "PC2100" sets 100 W. Limits are 5-100 W,
// or 0.5-10 W on the 10 W head (6 on battery). Whole watts take three digits; half watts only as
// one or two digits plus ".5" on the 10 W head. The text is stored as given, so "PC10.5" later
// answers "PC10.5;".
Outcome RadioModel::handleTxPower(const std::string& params) {
    const std::string range = options_.head == 10 ? "1" : "2";
    if (params.empty()) return answer("PC" + range + values_["PC"]);
    if (params.size() < 2 || params[0] != range[0]) return refused();
    const std::string watts = params.substr(1);
    const std::size_t point = watts.find('.');
    double value = 0;
    if (point == std::string::npos) {
        if (watts.size() != 3 || !allOf(watts, kDigits)) return refused();
        value = std::stol(watts);
    } else {
        // The 10 W head takes and gives half watts as decimals: "PC10.5", "PC15.5".
        const std::string whole = watts.substr(0, point), fraction = watts.substr(point + 1);
        if (options_.head != 10 || whole.empty() || whole.size() > 2 || fraction != "5" ||
            !allOf(whole, kDigits))
            return refused();
        value = std::stol(whole) + 0.5;
    }
    const double highest = options_.head == 10 ? (options_.battery ? 6 : 10) : 100;
    if (value > highest || value < (options_.head == 10 ? 0.5 : 5)) return refused();
    values_["PC"] = watts;
    return silent();
}

Outcome RadioModel::handleZeroIn(const std::string& params) {
    // The receiver digit, and only in CW.
    if (params != "0") return refused();
    // MD0 "3" is the only mode that accepts it.
    return values_["MD0"] == "3" ? silent() : refused();
}

Outcome RadioModel::handleSplit(const std::string& params) {
    // The split switch puts VFO B into its transmit state and locks its frequency against
    // CAT until it is switched off again; it does not choose the transmit VFO.
    if (params.empty()) return answer("ST" + values_["ST"]);
    if (params != "0" && params != "1") return refused();
    // Only stored; handleFrequency reads it to refuse FB.
    values_["ST"] = params;
    return silent();
}

Outcome RadioModel::handleTransmitVfo(const std::string& params) {
    // The radio's own split: "FT1" transmits on VFO B, "FT0" on VFO A.
    if (params.empty()) return answer("FT" + values_["FT"]);
    if (params != "0" && params != "1") return refused();
    // Only stored and answered; nothing in this model reads it.
    values_["FT"] = params;
    return silent();
}

// Any defined key, not only meters; unknown keys are ignored. The value is clamped to 0-999, not
// to the setting's CAT range, so setReading("SM0", 300) stores "300".
void RadioModel::setReading(const std::string& key, int value) {
    auto def = defs_.find(key);
    if (def == defs_.end()) return;
    values_[key] = padded(std::clamp(value, 0, 999), static_cast<int>(def->second.widths.front()));
}

void RadioModel::setFrequency(long hz) {
    hz = std::clamp(hz, kLowestHz, kHighestHz);
    // With VS "1", VFO B takes the frequency, without band memory or a report.
    if (values_["VS"] == "1") {
        vfoB_ = hz;
    } else {
        const long before = vfoA_;
        vfoA_ = hz;
        rememberBandFrequency(hz);
        if (hz != before) reportChange("FA");
    }
}

void RadioModel::reportChange(const std::string& code) {
    // Does nothing unless AI is "1"; otherwise appends, e.g., "FA014074000;" or "MD02;".
    if (values_["AI"] != "1") return;
    if (code == "FA") unsolicited_ += "FA" + padded(vfoA_, 9) + ";";
    if (code == "MD") unsolicited_ += "MD0" + values_["MD0"] + ";";
}

std::string RadioModel::takeUnsolicited() {
    std::string lines;
    // The swap leaves the queue empty for the next changes.
    lines.swap(unsolicited_);
    return lines;
}

std::string RadioModel::setting(const std::string& key) const {
    auto value = values_.find(key);
    return value == values_.end() ? "" : value->second;
}

std::string RadioModel::menu(const std::string& number) const {
    auto value = menus_.find(number);
    return value == menus_.end() ? "" : value->second;
}

}  // namespace ftxsim
