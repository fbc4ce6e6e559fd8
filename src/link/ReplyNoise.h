// Frequency answers below 1 MHz, which the program never handles. (Junk before an answer
// is left behind by the answer's code: link/RadioExchanges.cpp.)
#pragma once

#include <string>

namespace quorvel {

// A reply that begins with a VFO frequency below 1 MHz ("F", a letter, "000") becomes the
// two letters and "001000000"; the rest is dropped. Any other reply is returned unchanged.
std::string raiseBelowOneMegahertz(const std::string& reply);

}  // namespace quorvel
