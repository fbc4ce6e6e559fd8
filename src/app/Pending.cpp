// Operations whose real implementation has not landed yet. Each block belongs to one
// piece of work; a block is deleted as soon as its operations are implemented in their
// own files. This file must be empty of definitions before the program is complete.
#include "app/Setup.h"
#include "commands/Adjust.h"
#include "commands/Bands.h"
#include "commands/DigitKeys.h"
#include "commands/Frequency.h"
#include "commands/Levels.h"
#include "commands/Mode.h"
#include "commands/Readouts.h"
#include "commands/Repeater.h"
#include "commands/Switches.h"
#include "display/StatusDisplay.h"
#include "keys/CommandKeys.h"
#include "keys/KeyDispatcher.h"
#include "keys/PollCycle.h"
#include "keys/SubModes.h"
#include "memory/MemoryBank.h"
#include "memory/MemoryFile.h"
#include "memory/MemoryReport.h"
#include "speech/Meters.h"

namespace quorvel {

// ---- block: set-up, poll cycle, meters, status, read-outs -------------------------
void initialiseApp(App&) {}
void setUpRadio(App&) {}
void runPollCycle(App&) {}
void reportSMeter(App&) {}
void reportSwr(App&) {}
void drawStatus(App&) {}
void announceMode(App&) {}
void announceFrequencyString(App&) {}
void announceWidth(App&) {}
void announcePower(App&) {}
void announceBand(App&) {}
void announceAlc(App&) {}
void announceKeyerSpeed(App&) {}
void sendKeyerSpeed(App&) {}
// ---- end block ----------------------------------------------------------------------

// ---- block: frequency reply, bands, mode, repeater and tones, memory file ---------
void handleFrequencyReply(App&) {}
int classifyBand(App&) { return 0; }
void classifyBandMhz(App&) {}
void saveBandState(App&) {}
void storeModeInBand(App&) {}
void sendBandSelect(App&) {}
void recallBand(App&) {}
void applyMode(App&) {}
void toggleRepeater(App&) {}
void sendToneSquelch(App&) {}
void buildRepeaterOffsetField(App&) {}
void loadMemoryFile(App&) {}
void saveMemoryFile(App&) {}
void writeMemoryReport(App&) {}
// ---- end block ----------------------------------------------------------------------

// ---- block: key sub-modes and digit keys -------------------------------------------
void chooseBandByLetter(App&, int) {}
void toggleExtendedCommands(App&) {}
void switchAntenna(App&) {}
void stepAgc(App&) {}
void openOffsetEntry(App&) {}
bool readStandardOffset(App&) { return true; }
bool storeStandardOffset(App&) { return true; }
void chooseOffsetSign(App&) {}
void adjustSecondGain(App&, bool) {}
void openMenuEntry(App&) {}
void finishMenuNumber(App&) {}
void addMenuParamSign(App&) {}
void sendMenuCommand(App&) {}
void openToneEntry(App&) {}
void finishToneCode(App&) {}
void openFrequencyEntry(App&) {}
void frequencyEntryPoint(App&) {}
void finishFrequencyEntry(App&) {}
void openMicGainAdjust(App&) {}
void closeMicGainAdjust(App&) {}
bool toggleKeyer(App&) { return true; }
void closeKeyerSilently(App&) {}
void handleDigitKey(App&) {}
// ---- end block ----------------------------------------------------------------------

// ---- block: memory channels ----------------------------------------------------------
void storeChannel(App&) {}
void recallChannel(App&) {}
void stepChannel(App&) {}
// ---- end block ----------------------------------------------------------------------

}  // namespace quorvel
