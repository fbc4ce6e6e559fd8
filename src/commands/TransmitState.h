// TransmitState.h: the program's transmit state when another program (relay or network
// client) keys the radio or switches it off.
#pragma once

#include "core/App.h"

namespace quorvel {

// TransmitState.cpp: a transmit another program starts or ends is announced at once
// ("tx", "on"/"off") without holding the program (the next words cut it short, so a program
// toggling fast never makes the keys wait), and the program's transmit state follows it,
// so that the poll reads the SWR meter while the radio transmits. A state the program
// already has says nothing.
void followTransmit(App& app, bool on);
// Another program switched the radio off: the operator is told ("Power", "off").
void followPowerOff(App& app);

}  // namespace quorvel
