// The frequency texts of the F key's read-outs of the repeater's transmit frequency and of
// VFO A during split.
#pragma once

#include <string>

#include "core/Text.h"  // withoutLeadingZeros

namespace quorvel {

// Digits of a frequency in Hz (no leading zeros) as MHz text for the frequency recipe:
// the point after the whole MHz digits of the band (one below band 5, two on bands 5 to
// 11, three from band 12 on).
std::string readoutFrequencyText(int band, const std::string& bareDigits);

}  // namespace quorvel
