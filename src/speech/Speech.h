// Speaking: clips are named relative to the clip folder of the state record.
#pragma once

#include <string_view>

#include "core/App.h"

namespace quorvel {

void playClip(App& app, std::string_view name);
void playClipAsync(App& app, std::string_view name);
// The plain digit-string recipe: one clip per character, the character being the name.
// Characters with no clip (blanks, letters) are silent.
void playDigits(App& app, std::string_view text);

}  // namespace quorvel
