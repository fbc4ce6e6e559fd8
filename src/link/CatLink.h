// The CAT link: framing and sending commands, waiting for and reading replies, and the
// relay of a second program's CAT traffic.
#pragma once

#include <string_view>

#include "core/App.h"

namespace quorvel {

// close, open at baudRate, non-blocking reads, 8 data bits, no parity, two stop bits.
void openSerialPort(App& app, int port);
// Sends catCommand with its ";" for the party sending now (the key being handled, the
// poll, the relay, a rig-server client, or the program), followed by the marker query
// when the radio may not answer it.
void sendCat(App& app);
// Sends catCommand as a switch's on/off command: should the radio refuse it, the key
// layer takes the switch back (a level of the same code is sent with sendCat).
void sendSwitchCommand(App& app);
// Sends a command exactly as another program (`party`: the relay or a rig-server client)
// wrote it, whatever VFO the program itself works on; catCommand is left alone.
void sendAsWritten(App& app, std::string_view command, App::Party party);
// Sets catCommand to the command (without ";") and sends it.
void sendCommand(App& app, std::string_view command);
void catDelay(App& app);
// Waits until the radio has answered the program's or the key's queries (or has been
// silent too long) and puts the answers into catReply.
void readCatReply(App& app);

// True while the program's own frequency commands go to VFO B: in split, or while another
// program has made VFO B the one worked on.
inline bool frequencyGoesToVfoB(const App& app) {
    return app.splitOn == 1 || app.vfoBSelected == 1;
}

// The relay's framing; keys/LinkReactions.cpp drives it and follows what passes through.
// Reads what the relay port holds into relayBuffer, as much as it has room for (a full
// buffer without a ";" is emptied); true when a complete command waits there.
bool gatherRelayBytes(App& app);
// What a relayed command changed that the program follows (kept in the state record,
// for following after the panel's words when it went out while the panel spoke).
using RelayedCommand = App::RelayedChange;
// Forwards the first complete command of relayBuffer to the radio and removes it from the
// buffer; its answer goes back to the relay port when the radio gives it.
RelayedCommand relayOneCommand(App& app);

}  // namespace quorvel
