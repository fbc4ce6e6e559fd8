// The real platform: the main window (graphical, or the terminal front end when no
// display can be opened) and the speech clip player.
#pragma once

#include <memory>

#include "app/Clock.h"
#include "app/Window.h"
#include "speech/ClipPlayer.h"

namespace quorvel {

std::unique_ptr<Window> createMainWindow();
std::unique_ptr<ClipPlayer> createClipPlayer(Clock& clock);

}  // namespace quorvel
