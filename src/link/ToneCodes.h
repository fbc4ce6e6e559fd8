// ToneCodes.h: a tone squelch code as the program keeps it (in `toneCode` and in the band
// and channel records): three digits that tell CTCSS from DCS without a separate flag.
#pragma once

#include <string>

namespace quorvel::tone {

// The stored forms:
//   "999"        no tone;
//   "000"-"049"  a CTCSS tone by its number in the radio's table;
//   "900"-"998"  the DCS codes below 050 ("923" is DCS 023), which would otherwise read
//                as CTCSS numbers;
//   any other    the DCS code itself ("131", "754"; "500"-"899" as older files hold them).
inline constexpr const char* kNone = "999";
inline constexpr int kCtcssCount = 50;

// Three digits, whatever they mean.
bool isStored(const std::string& code);
// A short code as older files and a typed entry may hold it ("12") as the three digits
// of its number ("012"); text that is not one to three digits comes back unchanged.
std::string padded(const std::string& code);
// True for a stored form that names a CTCSS tone.
bool isCtcss(const std::string& code);
// True for a stored form that names a DCS code (whether or not the radio has it).
bool isDcs(const std::string& code);
// The DCS code of a stored form as repeater lists print it ("023"); "" for any other.
std::string dcsCodeOf(const std::string& code);
// The stored form of a DCS code ("023" gives "923"); "" when the radio has no such code.
std::string storedOfDcs(const std::string& dcsCode);
// True when the radio can be given the tone: a CTCSS number or a DCS code of its table.
bool isUsable(const std::string& code);
// The digits spoken and shown for a stored form: the CTCSS number or the DCS code.
std::string shownDigits(const std::string& code);
// The radio's tone-number command for a usable stored form ("CN00"/"CN01" + index); ""
// for any other.
std::string toneNumberCommand(const std::string& code);

}  // namespace quorvel::tone
