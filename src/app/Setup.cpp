// The program's half of the start-up: window texts, debug log header, start values,
// the band records and mode commands, the memory file, the CAT port and VFO A.
#include "app/Setup.h"

#include <string>

#include "core/Text.h"
#include "commands/BandPlan.h"
#include "link/DebugLog.h"
#include "link/CatLink.h"
#include "memory/MemoryFile.h"

namespace quorvel {

namespace {

constexpr const char* kHelpRow1 =
    "b=Band  f=Freq  e=Entry m=Mode  w=Filter width p=Power a=af gain r=RF gain q=Quit  "
    "s=SMeter/swr";
constexpr const char* kHelpRow2 =
    "F1=Preamp F2=Attenuator F3=Noise Blanker F4=Noise Reduction F5=Notch F6=Speech Proc.";

// Where every band starts before the memory file is read: VFO A on a typical frequency
// of the band, no split, no repeater, no tone; preamp 1 on the HF bands from 20 m to 6 m.
constexpr const char* kStartRecords[15] = {
    "",
    "01A001900000B0019000009990",  // 1: 160 m, LSB
    "01A003600000B0036000009990",  // 2: 80 m, LSB
    "02A005400000B0054000009990",  // 3: 60 m, USB
    "01A007100000B0071000009990",  // 4: 40 m, LSB
    "03A010100000B0100000009990",  // 5: 30 m, CW
    "02A014200000B0142000009991",  // 6: 20 m, USB
    "02A018100000B0181000009991",  // 7: 17 m, USB
    "02A021200000B0212000009991",  // 8: 15 m, USB
    "02A024890000B0248900009991",  // 9: 12 m, USB
    "02A028500000B0285000009991",  // 10: 10 m, USB
    "02A050150000B0501500009991",  // 11: 6 m, USB
    "05A145000000B1450000009990",  // 12: 2 m, FM narrow
    "05A432000000B4320000009990",  // 13: 70 cm, FM narrow
    "04A009670000B0096700009990",  // 14: general coverage, AM
};

void writeWindowTexts(App& app) {
    app.mainWindow.moveText(280, 10);
    app.mainWindow.printText(app.bannerText + "  " + app.scratchText + "\r\n");
    app.mainWindow.moveText(140, 380);
    app.mainWindow.printText(kHelpRow1);
    app.mainWindow.moveText(140, 405);
    app.mainWindow.printText(kHelpRow2);
}

// The start values of the fields the set-up owns. The configuration (port, speed,
// switches, repeater shifts and offsets, band plan, DCS) and the texts main sets are
// left as they are.
void setStartValues(App& app) {
    app.catCommand = "";
    app.catReply = "";
    app.lastFrequencyCommand = "";
    app.relayBuffer = "";
    app.relayChunk = "";
    app.relayScratchPos = 0;
    app.relayFaPos = 0;
    app.relayCommandSeen = 0;
    app.radioId = 0;
    app.radioConnected = 0;
    app.quitRequested = 0;

    app.toneCode = "999";
    app.savedToneCode = "";
    app.toneIsDcs = 0;
    app.toneEntryActive = 0;
    app.toneSendBusy = 0;
    app.repeaterOn = 0;
    app.splitOn = 0;
    app.skipFreqReply = 0;
    app.speakingVfoText = 0;

    app.bandIndex = 4;
    app.modeIndex = radioMode::Lsb;
    app.savedModeIndex = 0;
    app.fmWide = 0;
    app.widthIndex = 14;
    app.ssbWidthIndex = 14;
    app.cwWidthIndex = 11;
    app.widthQuiet = 1;

    app.afGain0 = 50;
    app.afGain1 = 255;
    app.rfGain0 = 250;
    app.rfGain1 = 255;
    app.squelchLevel = 8;
    app.keyerSpeed = 15;
    app.monitorOn = 0;
    app.monitorLevel = 20;
    app.contourOn = 0;
    app.contourFrequency = 1200;
    app.antennaNumber = 0;
    app.preampSetting = 0;
    app.attenuatorOn = 0;
    app.noiseBlankerOn = 0;
    app.noiseReductionOn = 0;
    app.notchOn = 0;
    app.breakInOn = 0;
    app.voxOn = 0;
    app.processorOn = 0;
    app.noiseBlankerLevel = 5;
    app.noiseReductionLevel = 4;

    app.entryMode = subMode::Idle;
    app.entryNumber = 999;
    app.channelBank = 99;
    app.pollPaused = 0;
    app.pollTick = 0;
    app.pollPhase = 0;
    app.awaitingReply = 0;

    app.dataBitsSetting = 8;
    app.paritySetting = 0;
    app.stopBitsSetting = 2;
}

void setBandRecordsAndModeCommands(App& app) {
    for (int band = 1; band <= 14; ++band) app.bandTable[band] = kStartRecords[band];
    app.modeCmdLsb = "MD01";
    app.modeCmdUsb = "MD02";
    app.modeCmdCw = "MD03";
    app.modeCmdFm = "MD04";
    app.modeCmdFmNarrow = "MD0B";
    app.modeCmdAm = "MD05";
    app.modeCmdC4fm = "MD0H";
    for (auto& channel : app.channelTable) channel = "9";
}

}  // namespace

void initialiseApp(App& app) {
    writeWindowTexts(app);
    openDebugLog(app);  // writes nothing unless the log is switched on

    setStartValues(app);
    setBandRecordsAndModeCommands(app);

    loadMemoryFile(app);
    openSerialPort(app, app.comPort);

    // A band the table has no record for (none at all, or one a damaged file gave) is
    // taken as 40 m, so the set-up always has a record to put the radio on.
    if (app.bandIndex < 1 || app.bandIndex > 14) app.bandIndex = 4;

    // The frequency text the program starts with, before the radio has answered.
    app.vfoAText = recordFrequencyText(mid(bandRecord(app, app.bandIndex), 4, 9));

    sendCommand(app, "VS0");
}

}  // namespace quorvel
