// The one shared state record of the program. Every operation reads and writes these
// fields directly; apart from the serial layer's port table there is no other state.
// Fields start as 0 or empty text; main and initialiseApp give the start values noted
// here before the message loop begins.
#pragma once

#include <array>

#include "core/LineFile.h"
#include "core/Modes.h"
#include "core/Text.h"

namespace quorvel {

struct AppState {
    // Radio link and configuration.
    int comPort = 0;
    int baudRate = 0;
    int dataBitsSetting = 0;  // 8 after initialiseApp
    int paritySetting = 0;    // 0 none
    int stopBitsSetting = 0;  // 2 after initialiseApp (1 one stop bit, else two)
    int relayPort = 0;
    int swrReport = 0;  // 0 silent; 1 or more speak SWR while transmitting; 2 after first report
    int tunerMode = 0;  // 0 on, 1 off, 2 both, 3 not available above 60 MHz
    int powerOffAtExit = 0;
    int debugLog = 0;
    int dcsEnabled = 0;         // 1 after the configuration is read
    Text bandPlanCode;          // "7" after the configuration is read
    Text catCommand;            // command being built or last sent; also the config line buffer
    ReplyText catReply;         // bytes of the last read from the radio
    Text lastFrequencyCommand;  // last "FA"/"FB" command longer than 5 characters sent, with ";"
    int bytesPending = 0;
    Text relayBuffer;
    Text relayChunk;
    int relayScratchPos = 0;
    int relayFaPos = 0;
    int relayCommandSeen = 0;
    int radioId = 0;
    int radioConnected = 0;

    // Files, window and loop (the window itself lives in App).
    LineFile configFile;
    LineFile debugLogFile;
    LineFile memoryFileHandle;
    LineFile reportFileHandle;
    ReplyText debugLine;
    int msgId = 0;
    int msgParam = 0;
    int running = 0;
    int keyHeld = 0;
    int keyCode = 0;
    int quitRequested = 0;
    Text versionText;
    Text bannerText;
    ReplyText clipFolder;
    Text readoutText;
    Text scratchText;
    Text scratchText2;
    int scratchInt = 0;
    int scratchPos = 0;
    int loopIndex2 = 0;

    // Key sub-modes and typed entries.
    int entryMode = subMode::Idle;
    int freqEntryActive = 0;
    int entryNumber = 999;  // 999 = no frequency entry was ever opened
    int entryMhzDigits = 0;
    int entryPointSeen = 0;
    int savedBandIndex = 0;
    Text menuNumber;
    Text menuParam;
    int menuReplyEnd = 0;
    Text offsetEntry;
    int offsetDigitCount = 0;
    int levelTarget = 0;    // 1 monitor, 2 noise blanker, 3 noise reduction, 4 contour, 5 processor
    int micGainAdjust = 0;  // 0 closed, -1 opening or closing, 1 or 2 open
    int pollPaused = 0;

    // Poll cycle, meters and transmit.
    int pollTick = 0;
    int pollPhase = 0;
    int awaitingReply = 0;
    int sMeter = 0;
    int meterPeak = 0;
    int meterSettleCount = 0;
    Text swrPeakText;
    Text swrTenth;
    int swrAnnounced = 0;
    int txState = 0;  // 0 receive, 1 tune carrier, 10 + swrReport transmitting
    int tuneActive = 0;
    int tunerArmed = 0;

    // Frequency, band and mode.
    int frequencyHz = 0;
    Text vfoAText;
    Text savedVfoText;
    Text lastFreqReply;
    Text lastFreqAText;
    Text lastFreqBText;
    int splitOn = 0;
    // 1 while another program has made VFO B the one the radio works on ("VS1"): the
    // operator's frequency commands, the poll and the read-outs go to VFO B as in split.
    int vfoBSelected = 0;
    int skipFreqReply = 0;
    int speakingVfoText = 0;
    int bandIndex = 4;
    std::array<Text, 16> bandTable{};  // entries 1..15 used
    int modeIndex = radioMode::Lsb;    // radioMode:: (core/Modes.h)
    // 1 while the radio is in the data variant of modeIndex (DATA-L of LSB, DATA-U of
    // USB, DATA-FM of FM), which a digital-mode program set; the program's own mode
    // commands end it.
    int dataMode = 0;
    int savedModeIndex = 0;
    int fmWide = 0;
    Text modeCmdLsb;
    Text modeCmdUsb;
    Text modeCmdCw;
    Text modeCmdAm;
    Text modeCmdFmNarrow;
    Text modeCmdC4fm;
    Text modeCmdFm;
    int widthIndex = 14;
    int ssbWidthIndex = 14;
    int cwWidthIndex = 11;
    int widthQuiet = 1;

    // Levels and function switches.
    int afGain0 = 50;
    int afGain1 = 255;
    int rfGain0 = 250;
    int rfGain1 = 255;
    int micGain = 0;
    int powerLevel = 0;
    int powerHeadType = 0;
    int squelchLevel = 8;
    int keyerSpeed = 15;
    int monitorOn = 0;
    int monitorLevel = 20;
    int contourOn = 0;
    int contourFrequency = 1200;
    int agcSetting = 0;     // 1 fast, 2 mid, 3 slow, 4 auto
    int antennaNumber = 0;  // 0 antenna 1, 1 antenna 2
    int preampSetting = 0;
    int attenuatorOn = 0;
    int noiseBlankerOn = 0;
    int noiseReductionOn = 0;
    int notchOn = 0;
    int breakInOn = 0;
    int voxOn = 0;
    int processorOn = 0;
    int noiseBlankerLevel = 5;
    int noiseReductionLevel = 4;
    int processorLevel = 0;

    // Repeater and tone squelch.
    int repeaterOn = 0;  // 0 off, 1 on, 2 asks for a silent switch-off
    Text shift10, shift11, shift12, shift13;
    Text offset10, offset11, offset12, offset13;
    Text defaultShift10, defaultShift11, defaultShift12, defaultShift13;
    Text defaultOffset10, defaultOffset11, defaultOffset12, defaultOffset13;
    Text toneCode = "999";  // "999" = no tone; the stored forms are in link/ToneCodes.h
    Text savedToneCode;
    int toneIsDcs = 0;
    int toneEntryDcs = 0;  // 1 after D opened the typed code: it is a DCS code
    int toneEntryActive = 0;
    int toneSendBusy = 0;

    // Memory channels.
    std::array<Text, 100> channelTable{};  // "9" marks an empty slot
    int channelOp = 0;                     // 0 none, 1 store pending, 2 recall pending
    int bankPrompt = 0;                    // -1 while the bank digit is awaited
    int channelBank = 99;                  // 99 = no channel recalled
    int channelSlot = 0;
    int channelIndex = 0;
    int channelStepping = 0;
    int announceAfterRecall = 0;
    int modeFromChannel = 0;
    int reportHadChannel = 0;
};

}  // namespace quorvel
