// SerialLine.cpp: what the serial adapters share: the terminal's codes for line speeds,
// opening a device for exclusive use, a raw 8-bit line, and what a failed open of a
// port's entry means.
#pragma once

#include <termios.h>

#include <string>

#include "core/SerialPorts.h"

namespace quorvel {

// The terminal's code for a line speed in bit/s; false for a speed it has none for.
bool serialSpeedCode(int speed, speed_t& out);

// Opens `path` as a terminal for exclusive use (another program that holds it so makes
// the open fail as busy; one that did not is not noticed). With `dropModemLines`, DTR and
// RTS are dropped right after the open, before anything else (a line wired to the
// transmitter's PTT must not key it). Returns the descriptor, or -1 with `status` saying
// why.
int openExclusive(const std::string& path, bool dropModemLines, PortStatus& status);

// Sets a raw line at `speed`: 8 data bits, no parity, one stop bit, no modem control;
// a read waits up to `readWaitTenths` tenths of a second (0: returns at once). False when
// the line does not take it.
bool setRawLine(int fd, int speed, int readWaitTenths = 0);

// The device `entry` leads to (links followed), or `entry` itself when it leads nowhere.
std::string resolvedDevice(const std::string& entry);

// What an open of `entry` that failed with `error` means: the entry missing, a link to
// nothing, or what the device itself said (permission, busy, no serial device, speed).
PortStatus portStatusOfFailure(const std::string& entry, int error);

}  // namespace quorvel
