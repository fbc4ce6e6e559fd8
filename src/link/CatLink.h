// The CAT link: framing and sending commands, waiting for and reading replies, and the
// relay of a second program's CAT traffic.
#pragma once

#include <string_view>

#include "core/App.h"

namespace quorvel {

// close, open at baudRate, non-blocking reads, 8 data bits, no parity, two stop bits.
void openSerialPort(App& app, int port);
void sendCat(App& app);
// Sets catCommand to the command (without ";") and sends it.
void sendCommand(App& app, std::string_view command);
void catDelay(App& app);
void readCatReply(App& app);

// Bytes of the radio read by another program's request (the network rig server reads its
// answers itself): refusals sorted out as in any read. A "?;" of the operator's key command
// is taken out and left for the key layer; one of a command marked as another program's
// stays, as that command's answer. Returns what remains.
std::string sortOutRefusalsIn(App& app, const std::string& bytes);
// Marks the command just sent as another program's: its refusal is its own answer.
void markLastSentForAnotherProgram(App& app);

// True while the program's own frequency commands go to VFO B: in split, or while another
// program has made VFO B the one worked on.
inline bool frequencyGoesToVfoB(const App& app) {
    return app.splitOn == 1 || app.vfoBSelected == 1;
}

// The relay's framing; keys/LinkReactions.cpp drives it and follows what passes through.
// Reads what the relay port holds into relayBuffer, as much as it has room for (a full
// buffer without a ";" is emptied); true when a complete command waits there.
bool gatherRelayBytes(App& app);
// What a relayed command changed that the program follows: the mode the other program
// set (0 for none), or a frequency answer now in catReply.
struct RelayedCommand {
    int newMode = 0;
    bool dataMode = false;  // newMode's data variant (DATA-L, DATA-U, DATA-FM)
    bool frequencyAnswer = false;
    int vfoB = -1;          // "VS0"/"VS1" set: 0 or 1; -1 untouched
    int split = -1;         // "FT0"/"FT1" set: 0 or 1; -1 untouched
    int transmit = -1;      // "TX0" 0, "TX1"/"TX2" 1; -1 untouched
    bool powerOff = false;  // "PS0"
};
// The step of one relayed command: forwards the first complete command of relayBuffer to
// the radio and its answer back, then removes that command from the buffer.
RelayedCommand relayOneCommand(App& app);

}  // namespace quorvel
