// The program's half of the start-up: window texts, debug log header, start values,
// the band records and mode commands, the memory file, the CAT port and VFO A.
#include "app/Setup.h"

#include <string>

#include "commands/BandPlan.h"
#include "core/Text.h"
#include "link/CatLink.h"
#include "link/DebugLog.h"
#include "link/RadioForms.h"
#include "memory/MemoryFile.h"

namespace quorvel {

namespace {

constexpr const char* kHelpRow1 =
    "b=Band  f=Freq  e=Entry m=Mode  w=Filter width p=Power a=af gain r=RF gain q=Quit  "
    "s=SMeter/swr";
constexpr const char* kHelpRow2 =
    "F1=Preamp F2=Attenuator F3=Noise Blanker F4=Noise Reduction F5=Notch F6=Speech Proc.";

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
    for (int band = 1; band <= 14; ++band) app.bandTable[band] = kStartBandRecords[band];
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

    // First of all: a radio left in auto information by another program would mix
    // unsolicited lines into every answer read from here on.
    sendCommand(app, radio::kAutoInformationOff);
    sendCommand(app, "VS0");
}

}  // namespace quorvel
