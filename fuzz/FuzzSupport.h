// Shared set-up of the fuzz targets: a private working directory on a memory file
// system, and a program brought to its running state against a healthy radio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/StandardRadio.h"

namespace quorvel::fuzz {

// Makes a fresh folder (on /dev/shm when there is one) the working directory, once.
void enterScratchFolder();

// initialiseApp and setUpRadio against a healthy radio, then the first frequency reply.
void bringUp(test::TestApp& t);

}  // namespace quorvel::fuzz
