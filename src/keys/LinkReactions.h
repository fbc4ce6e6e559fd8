// What the program does with what passes through the CAT link: a frequency answer, and the
// relay of a second program's commands with the mode and frequency changes they make.
// The link only frames and forwards; following a change is the job of this layer.
#pragma once

#include "core/App.h"

namespace quorvel {

// handleFrequencyReply, then the end of the program when this was the last reply a quit
// waited for: memory file saved and closed, main loop ended.
void takeFrequencyReply(App& app);
// Follows a frequency the other program read, then, once the radio has settled its last
// command, takes what waits on the relay port and relays its first complete command,
// following what it changed; the rest (more commands, or a partial one) stays for the
// next service.
void serviceRelayPort(App& app);
// The relay's next command to the radio once the last is settled; what it changes is
// followed at once, or (mayFollow false, while the panel speaks) by the next service.
void forwardRelayCommand(App& app, bool mayFollow);
// Tells the operator of key commands the radio refused since the last report: "invalid"
// once a key press, after what was being said, and a refused switch taken back so that
// neither the status row nor a later toggle claims the change.
void reportRefusals(App& app);

}  // namespace quorvel
