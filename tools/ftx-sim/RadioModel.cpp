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

std::string padded(long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return buffer;
}

Outcome refused() {
    return Outcome{false, "?;"};
}
Outcome silent() {
    return Outcome{true, ""};
}
Outcome answer(const std::string& text) {
    return Outcome{true, text + ";"};
}

// Band codes and their first frequencies; the general-coverage code 11 takes everything
// outside the amateur bands.
struct Band {
    int code;
    long low, high, start;
};
const Band kBands[] = {
    {0, 1800000, 2000000, 1900000},        {1, 3500000, 4000000, 3600000},
    {2, 5000000, 5500000, 5400000},        {3, 7000000, 7300000, 7100000},
    {4, 10100000, 10150000, 10100000},     {5, 14000000, 14350000, 14200000},
    {6, 18068000, 18168000, 18100000},     {7, 21000000, 21450000, 21200000},
    {8, 24890000, 24990000, 24890000},     {9, 28000000, 29700000, 28500000},
    {10, 50000000, 54000000, 50150000},    {15, 144000000, 148000000, 145000000},
    {16, 420000000, 450000000, 432000000},
};
constexpr int kGeneralCoverage = 11;
constexpr long kGeneralStart = 9670000;
constexpr long kLowestHz = 30000;
constexpr long kHighestHz = 470000000;

}  // namespace

int bandCodeFor(long hz) {
    for (const Band& band : kBands)
        if (hz >= band.low && hz <= band.high) return band.code;
    return kGeneralCoverage;
}

RadioModel::RadioModel() : RadioModel(Options{}) {}

RadioModel::RadioModel(Options options) : options_(std::move(options)) {
    const std::string d = kDigits;
    auto flag = [&](const std::string& key, long max = 1, std::string initial = "0") {
        addSetting({key, {1}, d, 0, max, false, std::move(initial)});
    };
    auto level = [&](const std::string& key, long min, long max, std::string initial) {
        addSetting({key, {3}, d, min, max, false, std::move(initial)});
    };
    auto meter = [&](const std::string& key) { addSetting({key, {3}, d, 0, 255, true, "000"}); };

    addSetting({"ID", {4}, d, -1, -1, true, options_.id});
    level("AG0", 0, 255, "040");
    level("AG1", 0, 255, "000");
    level("RG0", 0, 255, "255");
    level("RG1", 0, 255, "255");
    flag("GT0", 6, "2");
    flag("ML0");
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
    addSetting({"AC", {3}, d, -1, -1, false, "000"});
    flag("NA0");
    // Width: "SH0" then a zero and the two-digit width index.
    addSetting({"SH0", {3}, d, 0, 99, false, "016"});
    flag("VS");
    flag("BC0");
    flag("CT0", 4);
    addSetting({"NL0", {3}, d, -1, -1, false, "000"});
    flag("OS0", 2);
    flag("RA0");
    addSetting({"RL0", {2}, d, -1, -1, false, "00"});
    flag("TX", 2);
    addSetting({"CN00", {3}, d, -1, -1, false, "000"});
    addSetting({"CN01", {3}, d, -1, -1, false, "000"});
    flag("PA0", 2);
    flag("PA1", 2);
    flag("PA2", 2);
    // Contour: on/off as three digits, its frequency as four.
    for (const char* key : {"CO00", "CO01", "CO02", "CO03"})
        addSetting({key, {4, 3}, d, -1, -1, false, "0000"});
    addSetting({"MD0", {1}, "123456789ABCDEH", -1, -1, false, "2"});
    flag("LM0", 5);
    flag("PB0", 5);
    meter("SM0");
    for (const char* key : {"RM1", "RM2", "RM3", "RM4", "RM5", "RM6"}) meter(key);

    for (const auto& [key, def] : defs_) {
        const std::string code = key.substr(0, 2);
        if (!handlers_.count(code))
            handlers_[code] = [this, code](const std::string& p) { return handleSetting(code, p); };
    }
    handlers_["FA"] = [this](const std::string& p) { return handleFrequency('A', p); };
    handlers_["FB"] = [this](const std::string& p) { return handleFrequency('B', p); };
    handlers_["BS"] = [this](const std::string& p) { return handleBandSelect(p); };
    handlers_["PS"] = [this](const std::string& p) { return handlePower(p); };
    handlers_["EX"] = [this](const std::string& p) { return handleMenu(p); };
    handlers_["IF"] = [this](const std::string& p) { return handleInformation(p); };
    handlers_["PC"] = [this](const std::string& p) { return handleTxPower(p); };
    handlers_["ST"] = [this](const std::string& p) { return handleSplit("ST", p); };
    handlers_["FT"] = [this](const std::string& p) { return handleSplit("FT", p); };
    handlers_["ZI"] = [](const std::string& p) { return p.empty() ? silent() : refused(); };
    values_["ST"] = "0";
    values_["PC"] = options_.head == 10 ? "010" : "050";

    for (const Band& band : kBands) bandMemory_[band.code] = band.start;
    bandMemory_[kGeneralCoverage] = kGeneralStart;
}

void RadioModel::addSetting(SettingDef def) {
    values_[def.key] = def.initial;
    defs_[def.key] = std::move(def);
}

std::optional<Outcome> RadioModel::handle(const std::string& command) {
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
    return handler->second(command.substr(2));
}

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
    const std::string value = params.substr(def->key.size() - 2);
    if (value.empty()) return answer(def->key + values_[def->key]);
    if (def->readOnly) return refused();
    if (std::find(def->widths.begin(), def->widths.end(), value.size()) == def->widths.end() ||
        !allOf(value, def->charset))
        return refused();
    std::string stored = value;
    if (def->min >= 0) {
        const long number = std::stol(value);
        if (number < def->min || number > def->max) return refused();
    }
    const std::size_t width = def->widths.front();
    if (stored.size() < width) stored.insert(0, width - stored.size(), '0');
    values_[def->key] = stored;
    return silent();
}

Outcome RadioModel::handleFrequency(char vfo, const std::string& params) {
    long& target = vfo == 'A' ? vfoA_ : vfoB_;
    if (params.empty()) return answer(std::string("F") + vfo + padded(target, 9));
    if (params.size() != 9 || !allOf(params, kDigits)) return refused();
    const long hz = std::stol(params);
    if (hz < kLowestHz || hz > kHighestHz) return refused();
    target = hz;
    if (vfo == 'A') rememberBandFrequency(hz);
    return silent();
}

void RadioModel::rememberBandFrequency(long hz) {
    bandMemory_[bandCodeFor(hz)] = hz;
}

Outcome RadioModel::handleBandSelect(const std::string& params) {
    if (params.size() != 3 || params[0] != '0' || !allOf(params, kDigits)) return refused();
    auto band = bandMemory_.find(std::stoi(params.substr(1)));
    if (band == bandMemory_.end()) return refused();
    rememberBandFrequency(vfoA_);
    vfoA_ = band->second;
    return silent();
}

Outcome RadioModel::handlePower(const std::string& params) {
    if (params.empty()) return answer("PS1");
    if (params == "0") {
        powerOn_ = false;
        return silent();
    }
    return params == "1" ? silent() : refused();
}

Outcome RadioModel::handleMenu(const std::string& params) {
    if (params.size() < 4 || !allOf(params.substr(0, 4), kDigits)) return refused();
    if (params.size() < 6) {
        // The short forms some set-up commands use ("EX0860"): taken as they are.
        if (!allOf(params, kDigits)) return refused();
        menus_[params] = "";
        return silent();
    }
    const std::string number = params.substr(0, 6);
    if (!allOf(number, kDigits)) return refused();
    const std::string value = params.substr(6);
    if (value.empty()) {
        auto known = menus_.find(number);
        return answer("EX" + number + (known == menus_.end() ? "0" : known->second));
    }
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

Outcome RadioModel::handleTxPower(const std::string& params) {
    const std::string range = options_.head == 10 ? "1" : "2";
    if (params.empty()) return answer("PC" + range + values_["PC"]);
    if (params.size() != 4 || (params[0] != '1' && params[0] != '2') || !allOf(params, kDigits))
        return refused();
    const long watts = std::stol(params.substr(1));
    if (watts > 100) return refused();
    values_["PC"] = params.substr(1);
    return silent();
}

Outcome RadioModel::handleSplit(const std::string& code, const std::string& params) {
    // Split ("ST") and the transmit VFO ("FT") are one fact seen two ways.
    if (params.empty()) return answer(code + values_["ST"]);
    if (params != "0" && params != "1") return refused();
    values_["ST"] = params;
    return silent();
}

void RadioModel::setReading(const std::string& key, int value) {
    auto def = defs_.find(key);
    if (def == defs_.end()) return;
    values_[key] = padded(std::clamp(value, 0, 999), static_cast<int>(def->second.widths.front()));
}

void RadioModel::setFrequency(long hz) {
    hz = std::clamp(hz, kLowestHz, kHighestHz);
    if (values_["VS"] == "1") {
        vfoB_ = hz;
    } else {
        vfoA_ = hz;
        rememberBandFrequency(hz);
    }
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
