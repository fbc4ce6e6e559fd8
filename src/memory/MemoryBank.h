// Memory channels: 10 banks of 10 slots; store, recall and stepping.
#pragma once

#include <string>

#include "core/App.h"

namespace quorvel {

// ChannelStore.cpp: storing the current state in a channel.
void storeChannel(App& app);

// ChannelRecall.cpp: recalling a channel and stepping through the stored ones.
void recallChannel(App& app);
void stepChannel(App& app);

// ChannelRecord.cpp: true when the text is a complete channel record whose every character fits its
// column: 28 characters, kind "0", "1" or "5", mode 1-7, band 01-14, "A" and nine digits, "B" and
// nine digits (a repeater record may hold its shift direction and eight digits there), a
// three-digit tone code and a preamp digit 0-2. Anything else, the empty-slot mark "9"
// included, is refused by a recall and skipped by stepping; the memory list shows every
// slot not marked empty, a refused one with a mark.
bool isValidChannelRecord(const std::string& record);
// A channel line whose tone code was saved short ("12" before the preamp digit, 26 or 27
// characters) with the code read as a number and padded to three digits ("012"); any
// other line comes back unchanged.
std::string withPaddedToneCode(const std::string& line);

}  // namespace quorvel
