// The band plan: which band a frequency belongs to, the radio's band-select command of
// each band, the repeater bands with their shift and offset fields, and bounds-safe
// access to the band records.
#pragma once

#include <array>
#include <string>

#include "core/App.h"

namespace quorvel {

constexpr int kGeneralCoverageBand = 14;

// The band records the program starts with, before the memory file is read (entries 1 to
// 14; 0 unused).
extern const std::array<const char*, 15> kStartBandRecords;

// The band of a whole number of MHz; general coverage (14) when no amateur band holds it.
int bandOfMhz(long long mhz);

// The band-select command of a band ("BS000" ... "BS016"); empty for a number that is not
// a band (15, the band chosen with U, stands for general coverage).
std::string bandSelectCommand(int band);

// The record of a band; empty text for a number outside the table.
std::string bandRecord(const App& app, int band);
// The stored record of a band, or nullptr for a number outside 1..15.
Text* bandRecordField(App& app, int band);

// The VFO A digits of a record as the frequency is spoken after a band change: the first
// three digits, ".", the last six, with at most two leading zeros removed (7.100000,
// 145.000000).
std::string recordFrequencyText(const std::string& nineDigits);

// A repeater band (10 to 13) with its current and configured shift and offset.
struct RepeaterBand {
    Text* shift = nullptr;
    Text* offset = nullptr;
    Text* defaultShift = nullptr;
    Text* defaultOffset = nullptr;
    const char* offsetMenu = "";  // "EX010316" ... "EX010319"
    bool offsetInSteps = false;   // bands 12 and 13 take the offset in 50 kHz steps
};

bool isRepeaterBand(int band);
// The fields of a repeater band; all null for any other band.
RepeaterBand repeaterBand(App& app, int band);

// An offset in kHz as the record and the menu command hold it: four digits.
std::string offsetDigits(const std::string& offset);
// The offset menu command of a repeater band for the given offset in kHz: the four
// digits on bands 10 and 11, the number of 50 kHz steps on bands 12 and 13.
std::string offsetMenuCommand(const RepeaterBand& band, const std::string& offset);

// A band record's or channel record's tone code is usable when it is three digits.
bool isToneCode(const std::string& code);

}  // namespace quorvel
