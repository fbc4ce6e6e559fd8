// The real platform: the main window (graphical, or the terminal front end when no
// display can be opened), the speech clip player, and where the program itself lives.
#pragma once

#include <memory>
#include <string>

#include "core/ClipPlayer.h"
#include "core/Clock.h"
#include "core/WaitWork.h"
#include "core/Window.h"

namespace quorvel {

// The window on the display, else the terminal front end; nullptr when there is neither
// a display nor a terminal on standard input and output, so no key could ever arrive.
std::unique_ptr<Window> createMainWindow();

// The clip player on the default sound device. When no device opens the player plays
// timed silence and `problem` says what was tried and why it failed; otherwise it is
// left empty. The player runs `waitWork` (when given) while a clip plays to its end.
std::unique_ptr<ClipPlayer> createClipPlayer(Clock& clock, std::string& problem,
                                             WaitWork* waitWork = nullptr);

// The folder of the running executable (links resolved); empty when it cannot be known.
std::string executableFolder();

}  // namespace quorvel
