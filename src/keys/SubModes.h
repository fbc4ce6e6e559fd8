// Actions of the commands that take more than one key: band choice by letter, extended
// commands, standard offsets, second gains, menu, tone and frequency entry, microphone
// gain adjustment and keyer.
#pragma once

#include "core/App.h"

namespace quorvel {

// SubModesBandChoice.cpp: band choice by letter (X 11, T 12, S 13, U 15).
void chooseBandByLetter(App& app, int band);

// SubModesExtended.cpp: the extended commands after X.
void toggleExtendedCommands(App& app);
void switchAntenna(App& app);
void stepAgc(App& app);
void openOffsetEntry(App& app);

// SubModesOffset.cpp: the standard repeater offset. Each returns true when the key is
// finished.
bool readStandardOffset(App& app);
bool storeStandardOffset(App& app);
void chooseOffsetSign(App& app);

// SubModesGains.cpp: second AF (subMode::AfGain) and RF (subMode::RfGain) gains;
// up = Right.
void adjustSecondGain(App& app, bool up);

// SubModesMenu.cpp: the menu command.
void openMenuEntry(App& app);
void finishMenuNumber(App& app);
void addMenuParamSign(App& app);
void sendMenuCommand(App& app);

// SubModesTone.cpp: the tone squelch entry.
void openToneEntry(App& app);
void finishToneCode(App& app);
// True while a tone entry is open and no digit has been typed yet.
bool toneEntryIsOpen(const App& app);
// D as the first key of a tone entry: the code typed is a DCS code.
void chooseDcsEntry(App& app);

// SubModesFrequency.cpp: the frequency entry.
void openFrequencyEntry(App& app);
void frequencyEntryPoint(App& app);
void finishFrequencyEntry(App& app);

// SubModesMicGain.cpp: the microphone-gain adjustment.
void openMicGainAdjust(App& app);
void closeMicGainAdjust(App& app);

// SubModesKeyer.cpp: the keyer. toggleKeyer returns true when it closed the keyer (the
// key is finished).
bool toggleKeyer(App& app);
void closeKeyerSilently(App& app);

}  // namespace quorvel
