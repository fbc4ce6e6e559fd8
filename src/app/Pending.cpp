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

// ---- block: key dispatcher, command keys, tuning, arrows, gains, switches ---------
void handleKeyDown(App&) {}
void toggleTransmit(App&) {}
void toggleTune(App&) {}
void stepPreamp(App&) {}
void toggleNotch(App&) {}
void toggleContour(App&) {}
void toggleMonitor(App&) {}
void stepTuner(App&) {}
void selectLevel(App&) {}
void toggleDigitalFm(App&) {}
void stepMode(App&) {}
void toggleFmWidth(App&) {}
void selectWidth(App&) {}
void readPower(App&) {}
void zeroIn(App&) {}
void toggleSplit(App&) {}
void readFrequency(App&) {}
void readOptions(App&) {}
void frequencyKeys(App&) {}
void sendFrequency(App&) {}
void stepFrequencyKhz(App&) {}
void splitOff(App&) {}
void adjustUp(App&) {}
void adjustDown(App&) {}
void sendMicGain(App&) {}
void sendRfGain(App&) {}
void sendPower(App&) {}
void sendWidth(App&) {}
void sendPreamp(App&) {}
void toggleAttenuator(App&) {}
void toggleNoiseBlanker(App&) {}
void toggleNoiseReduction(App&) {}
void toggleSpeechProcessor(App&) {}
void toggleBreakIn(App&) {}
void toggleVox(App&) {}
void readProcessorLevel(App&) {}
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
