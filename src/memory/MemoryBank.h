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
// included, is an empty slot: recalls refuse it, stepping and the memory list skip it.
bool isValidChannelRecord(const std::string& record);

}  // namespace quorvel
