// The band plan and the repeater bands, shared by the band memory, the mode change and
// the repeater shift.
#include "commands/BandPlan.h"

#include "core/Text.h"
#include "link/RadioForms.h"

namespace quorvel {

// Where every band starts before the memory file is read: VFO A on a typical frequency
// of the band, no split, no repeater, no tone; preamp 1 on the HF bands from 20 m to 6 m.
const std::array<const char*, 15> kStartBandRecords = {
    "",
    "01A001900000B0019000009990",  // 1: 160 m, LSB
    "01A003600000B0036000009990",  // 2: 80 m, LSB
    "02A005400000B0054000009990",  // 3: 60 m, USB
    "01A007100000B0071000009990",  // 4: 40 m, LSB
    "03A010100000B0100000009990",  // 5: 30 m, CW
    "02A014200000B0142000009991",  // 6: 20 m, USB
    "02A018100000B0181000009991",  // 7: 17 m, USB
    "02A021200000B0212000009991",  // 8: 15 m, USB
    "02A024890000B0248900009991",  // 9: 12 m, USB
    "02A028500000B0285000009991",  // 10: 10 m, USB
    "02A050150000B0501500009991",  // 11: 6 m, USB
    "05A145000000B1450000009990",  // 12: 2 m, FM narrow
    "05A432000000B4320000009990",  // 13: 70 cm, FM narrow
    "04A009670000B0096700009990",  // 14: general coverage, AM
};

int bandOfMhz(long long mhz) {
    // clang-format off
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
    // clang-format on
    if (mhz == 28 || mhz == 29) return 10;
    if (mhz >= 50 && mhz <= 54) return 11;
    if (mhz >= 144 && mhz <= 148) return 12;
    if (mhz >= 420 && mhz <= 449) return 13;
    return kGeneralCoverageBand;
}

std::string bandSelectCommand(int band) {
    return radio::bandSelect(band);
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

bool isRepeaterBand(int band) {
    return band >= 10 && band <= 13;
}

RepeaterBand repeaterBand(App& app, int band) {
    // clang-format off
    switch (band) {
        case 10: return {&app.shift10, &app.offset10, &app.defaultShift10, &app.defaultOffset10, "EX010316", false};
        case 11: return {&app.shift11, &app.offset11, &app.defaultShift11, &app.defaultOffset11, "EX010317", false};
        case 12: return {&app.shift12, &app.offset12, &app.defaultShift12, &app.defaultOffset12, "EX010318", true};
        case 13: return {&app.shift13, &app.offset13, &app.defaultShift13, &app.defaultOffset13, "EX010319", true};
        default: return {};
    }
    // clang-format on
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
