// Speaking: clips are named relative to the clip folder of the state record.
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/App.h"

namespace quorvel {

void playClip(App& app, std::string_view name);
void playClipAsync(App& app, std::string_view name);
// Says the clips one after another without waiting for them: what the next clip says
// cuts them short (an announcement that the next one already makes stale).
void sayWithoutWaiting(App& app, std::initializer_list<std::string_view> names);
// The plain digit-string recipe: one clip per character, the character being the name.
// Characters with no clip (blanks, letters) are silent.
void playDigits(App& app, std::string_view text);

}  // namespace quorvel
