// ToneCodes.cpp: the stored tone forms and their meaning on the radio.
#include "link/ToneCodes.h"

#include "core/Text.h"
#include "link/RadioForms.h"

namespace quorvel::tone {

namespace {

// Stored DCS codes below 050 are kept as this plus the code.
constexpr int kLowDcsBase = 900;
// Stored DCS codes below this would read as CTCSS numbers, so only these get the 900 added: "023"
// gives 923, stored "923".
constexpr int kLowDcsLimit = 50;
constexpr int kStoredDigits = 3;

int valueOf(const std::string& code) {
    return std::stoi(code);
}

}  // namespace

bool isStored(const std::string& code) {
    return isDigits(code, kStoredDigits);
}

// "7" becomes "007"; empty text, more than three characters or any non-digit comes back as given.
std::string padded(const std::string& code) {
    if (code.empty() || code.size() > static_cast<std::size_t>(kStoredDigits) || !allDigits(code))
        return code;
    return std::string(kStoredDigits - code.size(), '0') + code;
}

bool isCtcss(const std::string& code) {
    return isStored(code) && valueOf(code) < kCtcssCount;
}

bool isDcs(const std::string& code) {
    return isStored(code) && code != kNone && !isCtcss(code);
}

std::string dcsCodeOf(const std::string& code) {
    if (!isDcs(code)) return "";
    const int value = valueOf(code);
    // "923" gives 923 - 900 = 23, printed "023"; "754" is below 900 and is already the code.
    return value >= kLowDcsBase ? digits(value - kLowDcsBase, kStoredDigits) : code;
}

std::string storedOfDcs(const std::string& dcsCode) {
    if (radio::dcsIndex(dcsCode) < 0) return "";
    const int value = valueOf(dcsCode);
    return value < kLowDcsLimit ? digits(value + kLowDcsBase, kStoredDigits) : dcsCode;
}

bool isUsable(const std::string& code) {
    // Any CTCSS number below 50 is accepted as it is, while a DCS form must map back to an entry
    // of the radio's DCS table.
    return isCtcss(code) || (isDcs(code) && radio::dcsIndex(dcsCodeOf(code)) >= 0);
}

std::string shownDigits(const std::string& code) {
    return isDcs(code) ? dcsCodeOf(code) : code;
}

std::string toneNumberCommand(const std::string& code) {
    if (!isUsable(code)) return "";
    // CTCSS passes the stored number; DCS passes the printed code, so "923" sends the command for
    // DCS 023.
    return isCtcss(code) ? radio::ctcssToneCommand(code) : radio::dcsCodeCommand(dcsCodeOf(code));
}

}  // namespace quorvel::tone
