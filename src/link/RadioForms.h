// The FTX radio's own command forms and code tables, in one place: what the key handlers
// and the set-up send is built here, and what the radio's answers mean is read here.
#pragma once

#include <array>
#include <string>

namespace quorvel::radio {

// Auto information off: sent first at start-up, so that no unsolicited "FA"/"MD" lines
// of a radio left in that mode by another program mix with the answers.
inline constexpr const char* kAutoInformationOff = "AI0";

// The speeds the radio's CAT port can be set to from its menu, in the order a search for
// the radio tries them: the usual setting first.
inline constexpr std::array<int, 6> kRadioCatSpeeds = {38400, 4800, 9600, 19200, 57600, 115200};

// The program's mode number (see radioMode::) of the radio's mode character in "MD0x";
// 0 for the radio's modes the program does not work in and for unknown characters.
int modeIndexOfModeChar(char c);
// The data variants the radio has of three modes (the transmit audio comes from the
// computer): '8' DATA-L of LSB, 'C' DATA-U of USB, 'A' DATA-FM of FM. The program's mode
// number whose variant a character is (0 for the others), and the character of a mode's
// variant (0 for a mode without one).
int modeIndexOfDataModeChar(char c);
char dataModeCharOf(int modeIndex);

// Contour on/off: "CO00" + four digits ("CO01" + four digits is its frequency).
std::string contourSwitch(bool on);
// Monitor on/off: "ML0" + three digits ("ML1" + three digits is its level).
std::string monitorSwitch(bool on);
inline constexpr const char* kMonitorQuery = "ML0";
// The monitor's state in an answer that holds "ML0" + three digits: 1 on, 0 off, -1 when
// the answer does not hold it.
int monitorStateInAnswer(const std::string& reply);
// Zero-in of the main receiver (CW only).
inline constexpr const char* kZeroIn = "ZI0";

// Split is the radio's transmit VFO: "FT1" transmits on VFO B, "FT0" on VFO A, "FT" asks
// ("FT0"/"FT1" back). The split switch "ST1" is never sent: it puts VFO B in its transmit
// state and holds its frequency against CAT, so VFO B could no longer be tuned.
inline constexpr const char* kSplitOn = "FT1";
inline constexpr const char* kSplitOff = "FT0";
inline constexpr const char* kSplitQuery = "FT";

// Band select for the program's band numbers 1-14 (15 is general coverage as well);
// "" for any other number. The radio's codes: 00-10 1.8 MHz to 6 m, 11 general coverage,
// 12 airband, 13 2 m, 14 70 cm.
std::string bandSelect(int band);

// The radio's 104 DCS codes in its own order: the code's index is what "CN01" takes.
inline constexpr int kDcsCodeCount = 104;
// The code at an index 0-103 as three digits; "" outside.
std::string dcsCodeAt(int index);
// The index of a three-digit DCS code in the radio's table; -1 when the radio has no
// such code.
int dcsIndex(const std::string& code);
// "CN01" + the three-digit index of the code; "" when the radio has no such code.
std::string dcsCodeCommand(const std::string& code);
// "CN00" + the three-digit CTCSS tone number.
std::string ctcssToneCommand(const std::string& toneNumber);
// Tone modes: "CT00" off, "CT01" and "CT02" the two CTCSS modes, "CT03" DCS.
inline constexpr const char* kToneOff = "CT00";
inline constexpr const char* kToneCtcss = "CT01";
inline constexpr const char* kToneCtcssSquelch = "CT02";
inline constexpr const char* kToneDcs = "CT03";

// Receive filter width of an "SH00" index, in Hz; 0 for an index the radio does not have.
int ssbWidthHz(int index);
int cwWidthHz(int index);

// A power answer "PC" + range digit + watts. The 10 W head gives half watts as decimals
// ("PC10.5"), so the watts are kept as the radio's own text as well as a whole number.
struct PowerAnswer {
    bool found = false;
    char range = '0';  // '1' the 10 W head, '2' the 100 W amplifier
    std::string text;  // the watts exactly as the radio gave them: "050", "0.5", "5.5"
    int watts = 0;     // whole watts, rounded down, for the spoken read-out and the arrows
};
PowerAnswer readPowerAnswer(const std::string& reply);

// Menu numbers whose query or setting locks the radio up until it is switched off and
// on: the program refuses them.
bool menuNumberHangsRadio(const std::string& number);
// Menu items whose values are signed (audio equaliser, contour level): their query with a
// sign in the parameter locks the radio up as well.
bool menuItemIsSigned(const std::string& number);

// True for the queries the program sends (a code with at most its selector digits and
// no value): an answer is expected. Every other command sets something and is answered
// only when the radio refuses it.
bool isQuery(const std::string& command);

}  // namespace quorvel::radio
