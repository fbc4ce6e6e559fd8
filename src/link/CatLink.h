// The CAT link: framing and sending commands, waiting for and reading replies, and the
// relay of a second program's CAT traffic.
#pragma once

#include <string_view>

#include "app/App.h"

namespace quorvel {

// close, open at baudRate, non-blocking reads, 8 data bits, no parity, two stop bits.
void openSerialPort(App& app, int port);
void sendCat(App& app);
// Sets catCommand to the command (without ";") and sends it.
void sendCommand(App& app, std::string_view command);
void catDelay(App& app);
void readCatReply(App& app);
// Takes what waits on the relay port into relayBuffer and forwards at most one complete
// command of it to the radio, with the radio's answer back; the rest stays for the next
// service. A full buffer without a ";" is emptied.
void serviceRelayPort(App& app);

}  // namespace quorvel
