// Answers as they come off a noisy line: junk bytes before an answer, and frequency
// answers below 1 MHz, which the program never handles.
#pragma once

#include <string>

namespace quorvel {

// The reply from its first answer code on (two capital letters): line noise before it is
// dropped. A reply with no code at all is returned unchanged.
std::string dropLeadingNoise(const std::string& reply);

// A reply that begins with a VFO frequency below 1 MHz ("F", a letter, "000") becomes the
// two letters and "001000000"; the rest is dropped. Any other reply is returned unchanged.
std::string raiseBelowOneMegahertz(const std::string& reply);

}  // namespace quorvel
