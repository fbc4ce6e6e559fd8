// Named numbers of the state record: the key sub-modes of entryMode and the radio modes
// of modeIndex. The values are the record's own (stored in savmem.dat and channel
// records for the modes), so they never change; the names say what each one is.
#pragma once

namespace quorvel {

// entryMode: what the arrow keys adjust and which keys have a second meaning.
namespace subMode {
constexpr int Idle = 0;               // the arrows tune the frequency
constexpr int BandChoice = 1;         // after B: the arrows and band letters choose the band
constexpr int Width = 2;              // after W: the filter width
constexpr int Power = 3;              // after P: the transmit power
constexpr int RfGain = 4;             // after R: the main RF gain
constexpr int OffsetSign = 5;         // the repeater offset entry waits for + or -
constexpr int OffsetDigits = 6;       // the repeater offset entry takes its digits
constexpr int AfGain = 7;             // after A: the main AF gain
constexpr int MenuNumber = 8;         // after N: the six digits of a menu number
constexpr int MenuParam = 9;          // the menu's parameter
constexpr int Level = 10;             // after L: the level of the function switched on last
constexpr int Keyer = 11;             // the keyer is open: the arrows set its speed
constexpr int MicGain = 12;           // F11: the microphone gain
constexpr int Extended = 14;          // after X: the extended commands
constexpr int VoiceRecordArmed = 15;  // the next digit records a voice message
constexpr int VoiceRecording = 16;    // a voice message is being recorded
constexpr int VoicePlayArmed = 17;    // the next digit plays a voice message
}  // namespace subMode

// modeIndex: the operating mode, as the band and channel records hold it.
namespace radioMode {
constexpr int Lsb = 1;
constexpr int Usb = 2;
constexpr int Cw = 3;
constexpr int Am = 4;
constexpr int FmNarrow = 5;
constexpr int C4fm = 6;  // the radio's digital voice mode, on an FM channel
constexpr int Fm = 7;

inline bool isValid(int m) {
    return m >= Lsb && m <= Fm;
}
inline bool isSideband(int m) {
    return m == Lsb || m == Usb;
}
// The analogue FM modes: the ones with repeater shift, tone squelch and the FM width.
inline bool isAnalogueFm(int m) {
    return m == FmNarrow || m == Fm;
}
// Any mode on an FM channel, digital C4FM included: the modes kept only from 10 m up.
inline bool isOnFmChannel(int m) {
    return m >= FmNarrow && m <= Fm;
}
}  // namespace radioMode

}  // namespace quorvel
