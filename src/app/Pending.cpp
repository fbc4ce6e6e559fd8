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

}  // namespace quorvel
