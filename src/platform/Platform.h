// The real platform: the main window (graphical, or the terminal front end when no
// display can be opened) and the speech clip player.
#pragma once

#include <memory>

#include "core/ClipPlayer.h"
#include "core/Clock.h"
#include "core/Window.h"

namespace quorvel {

std::unique_ptr<Window> createMainWindow();
std::unique_ptr<ClipPlayer> createClipPlayer(Clock& clock);

}  // namespace quorvel
