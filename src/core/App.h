// App bundles the shared state record with the platform services the operations use.
// It derives from AppState so that operations read as the system describes them:
// app.catCommand, app.modeIndex.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/ClipPlayer.h"
#include "core/Clock.h"
#include "core/SerialPorts.h"
#include "core/Window.h"

namespace quorvel {

class RigServer;

struct App : AppState {
    App(SerialPorts& ports, ClipPlayer& clips, Window& window, Clock& clock)
        : ports(ports), clips(clips), mainWindow(window), clock(clock) {}

    SerialPorts& ports;
    ClipPlayer& clips;
    Window& mainWindow;
    Clock& clock;

    // Set when the process is to end at once (the start-up failure paths, which run the
    // shutdown steps themselves); main returns the code of the early end when it sees it.
    bool processEnded = false;
    // The clip folder of the voice pack this run plays: the working folder's own "wave\"
    // or the installed pack. `clipFolder` returns to it after being borrowed for a
    // silent readout.
    std::string voicePackFolder = kOwnClipFolder;
    // Why the radio set-up ended the run, as one plain line for the operator (printed once
    // the screen is restored), and the exit code it ends with (exitCode::).
    std::string endMessage;
    int exitCode = 0;
    // --wait-for-radio: a radio that does not answer at start is waited for instead of
    // ending the run (a computer that starts before the radio is switched on).
    bool waitForRadio = false;
    // --quiet-screen: meter readings the poll takes are not drawn, so a screen reader
    // (speakup, Orca, BRLTTY) reads only what the operator did or asked for.
    bool quietScreen = false;
    // Monotonic time of the quit key while connected; a radio that stops answering still
    // lets the program end.
    int64_t quitRequestedAtMs = 0;
    // Set when the poll cycle sent a query and has not read its answer yet (the reply tick
    // found nothing, often because it came right after the query when ticks queued up).
    // The answer still on its way must not be taken for a relayed command's.
    bool pollAnswerOutstanding = false;
    // The poll cycle's last query ("FA", "SM0", "RM6", "RM4"): its answer is the poll's,
    // whole answers before it on the line are late answers to relayed commands.
    std::string lastPollQuery;
    // Set when a relayed command got no answer in time: one may still come, and then goes
    // to the program on the relay port, not to the poll.
    bool relayAnswerLate = false;
    // The rig server for logging and digital-mode programs, when started with
    // --rig-server; its requests reach the radio on the poll's query ticks.
    RigServer* rigServer = nullptr;
    // The power command that puts back exactly what the radio answered before the tune
    // carrier ("PC10.5" on the 10 W head); empty when it gave no answer.
    std::string powerBeforeTune;
    // Set while a key the operator pressed is handled: the commands sent then are the
    // operator's, and a refusal of one of them is spoken.
    bool handlingKey = false;
    // Commands sent since the last read that may still be answered or refused, oldest
    // first, with who sent them and when.
    struct SentCommand {
        std::string text;  // with its ";"
        bool forKey = false;
        bool relayed = false;
        bool query = false;
        int64_t sentAtMs = 0;
    };
    std::vector<SentCommand> commandsInFlight;
    // Monotonic time of the last read of the radio's port.
    int64_t lastCatReadAtMs = 0;
    // The key commands the radio refused since the last key press, for the debug log and
    // the tests.
    std::vector<std::string> refusedKeyCommands;
    // Refused key commands the operator has not been told of yet (the key layer speaks
    // "invalid" once and takes back what they were to change).
    std::vector<std::string> refusalsToReport;
    // The preamp setting the radio had before the last preamp command: what the status row
    // goes back to when the radio refuses that command.
    int preampBeforeSend = 0;
};

}  // namespace quorvel
