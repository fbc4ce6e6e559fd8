// The band plan and the repeater bands, shared by the band memory, the mode change and
// the repeater shift.
#include "commands/BandPlan.h"

#include "core/Text.h"

namespace quorvel {

int bandOfMhz(long long mhz) {
    switch (mhz) {
        case 1: return 1;
        case 3: return 2;
        case 5: return 3;
        case 7: return 4;
        case 10: return 5;
        case 14: return 6;
        case 18: return 7;
        case 21: return 8;
        case 24: return 9;
        default: break;
    }
    if (mhz == 28 || mhz == 29) return 10;
    if (mhz >= 50 && mhz <= 54) return 11;
    if (mhz >= 144 && mhz <= 148) return 12;
    if (mhz >= 420 && mhz <= 449) return 13;
    return kGeneralCoverageBand;
}

std::string bandSelectCommand(int band) {
    if (band >= 1 && band <= 9) return "BS00" + std::to_string(band - 1);
    switch (band) {
        case 10: return "BS009";
        case 11: return "BS010";
        case 12: return "BS015";
        case 13: return "BS016";
        case 14:
        case 15: return "BS011";
        default: return "";
    }
}

Text* bandRecordField(App& app, int band) {
    if (band < 1 || band >= static_cast<int>(app.bandTable.size())) return nullptr;
    return &app.bandTable[static_cast<std::size_t>(band)];
}

std::string bandRecord(const App& app, int band) {
    if (band < 1 || band >= static_cast<int>(app.bandTable.size())) return {};
    return app.bandTable[static_cast<std::size_t>(band)].str();
}

std::string recordFrequencyText(const std::string& nineDigits) {
    std::string text = left(nineDigits, 3) + "." + right(nineDigits, 6);
    for (int removed = 0; removed < 2 && left(text, 1) == "0"; ++removed) text = mid(text, 2);
    return text;
}

bool isRepeaterBand(int band) { return band >= 10 && band <= 13; }

RepeaterBand repeaterBand(App& app, int band) {
    switch (band) {
        case 10: return {&app.shift10, &app.offset10, &app.defaultShift10, &app.defaultOffset10, "EX010316", false};
        case 11: return {&app.shift11, &app.offset11, &app.defaultShift11, &app.defaultOffset11, "EX010317", false};
        case 12: return {&app.shift12, &app.offset12, &app.defaultShift12, &app.defaultOffset12, "EX010318", true};
        case 13: return {&app.shift13, &app.offset13, &app.defaultShift13, &app.defaultOffset13, "EX010319", true};
        default: return {};
    }
}

std::string offsetDigits(const std::string& offset) {
    // The configuration and the offset entry give four digits; anything else is read as
    // far as it is a number, so the command and the record keep their width.
    return digits(wholePart(val(offset)), 4);
}

std::string offsetMenuCommand(const RepeaterBand& band, const std::string& offset) {
    if (!band.shift) return "";
    if (!band.offsetInSteps) return band.offsetMenu + offsetDigits(offset);
    return band.offsetMenu + digits(wholePart(val(offset) / 50.0), 4);
}

bool isToneCode(const std::string& code) {
    return isDigits(code, 3);
}

}  // namespace quorvel
