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

// The relay's framing; keys/RelayService.cpp drives it and follows what passes through.
// Reads what the relay port holds into relayBuffer, as much as it has room for (a full
// buffer without a ";" is emptied); true when a complete command waits there.
bool gatherRelayBytes(App& app);
// What a relayed command changed that the program follows: the mode the other program
// set (0 for none), or a frequency answer now in catReply.
struct RelayedCommand {
    int newMode = 0;
    bool frequencyAnswer = false;
};
// The step of one relayed command: forwards the first complete command of relayBuffer to
// the radio and its answer back, then removes that command from the buffer.
RelayedCommand relayOneCommand(App& app);

}  // namespace quorvel
