// The frequency text the program starts with, taken from the band record before the
// radio has answered.
#pragma once

#include <string>

namespace quorvel {

// "FA" and nine digits in Hz become MHz with six decimals, at most two leading "0" of the
// MHz digits dropped and no blanks in their place: "FA007100000" gives "7.100000".
std::string startFrequencyText(const std::string& command);

}  // namespace quorvel
