// Column checks shared by the channel store, the recall and the record check: small
// tests on fixed-width pieces of band and channel records (digit columns: `isDigits`).
#pragma once

#include <string_view>

#include "core/Text.h"

namespace quorvel::channel_columns {

// The nine characters after "B": a VFO B frequency (nine digits), or, where a repeater
// shift is allowed, the shift direction followed by "0000" and the offset (eight
// digits). The direction is "+" for up and any other character for down: "-" as written
// now, or the configured character that older files may hold.
inline bool isVfoBColumn(std::string_view s, bool shiftAllowed) {
    if (isDigits(s, 9)) return true;
    return shiftAllowed && s.size() == 9 && isDigits(s.substr(1), 8);
}

}  // namespace quorvel::channel_columns
