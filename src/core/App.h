// App bundles the shared state record with the platform services the operations use.
// It derives from AppState so that operations read as the system describes them:
// app.catCommand, app.modeIndex.
#pragma once

#include <cstdint>
#include <deque>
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
    // The rig server for logging and digital-mode programs, when started with
    // --rig-server; its requests reach the radio on the poll's query ticks.
    RigServer* rigServer = nullptr;
    // The power command that puts back exactly what the radio answered before the tune
    // carrier ("PC10.5" on the 10 W head); empty when it gave no answer.
    std::string powerBeforeTune;
    // Set while a key the operator pressed is handled: the commands sent then are the
    // operator's, and a refusal of one of them is spoken.
    bool handlingKey = false;
    // Key presses handled so far, and the last one whose refusal the operator was told of
    // (none yet: the largest number): one press is answered "invalid" at most once,
    // however many of its commands fail.
    uint64_t keyPresses = 0;
    uint64_t keyPressToldInvalid = UINT64_MAX;

    // The conversation with the radio (link/RadioExchanges.h). Four parties share the
    // line; every command sent is kept, oldest first, until the radio has settled it, and
    // what the radio says goes to the party that asked and to no one else.
    enum class Party {
        Program,  // start-up, shut-down and the panel's own waits: answers to catReply
        Key,      // the operator's key: as Program, and a refusal is spoken
        Poll,     // the poll cycle's queries
        Relay,    // the program on the relay port: its answers are written back to it
        Client,   // a rig-server client's request
        Marker,   // the query sent after a set command: its answer closes the set
    };
    // What the radio may say to a command: a query is answered with its code, a set
    // only ever with a refusal, and a command of no known form maybe with its code.
    enum class Answer { Query, Set, Maybe };
    struct SentCommand {
        std::string text;  // with its ";"
        std::string code;  // the first two letters, which its answer starts with
        Answer answer = Answer::Set;
        Party party = Party::Program;
        uint64_t keyPress = 0;  // the key press it was sent for (Key)
        bool switchCommand = false;  // a switch's on/off command: a refusal takes it back
        int64_t sentAtMs = 0;
    };
    std::deque<SentCommand> commandsInFlight;
    // Who the commands sent now are for, when not the program or the key being handled.
    Party sendingFor = Party::Program;
    // Set while a switch's on/off command is sent (a level of the same code is not one).
    bool sendingSwitch = false;
    // Bytes of the radio read but not yet a whole answer (one cut across two reads).
    std::string radioLine;
    // Monotonic time of the radio's last answer: a command waits its turn behind earlier
    // ones, so its patience runs from the later of this and its own sending.
    int64_t lastAnswerAtMs = 0;
    // Answers for the program's and the keys' own queries, until readCatReply takes them.
    std::string ownAnswers;
    // Answers to the poll's queries, oldest first, until the poll cycle takes them.
    std::vector<std::string> pollAnswers;
    // Transmit commands ("TX0"/"TX1"/"TX2") sent so far, by anyone: a transmit state the
    // poll asked for before the last of them is no longer the radio's.
    uint64_t transmitCommandsSent = 0;
    // transmitCommandsSent when the poll last asked "TX", and the poll's frequency rounds
    // so far (every few of them also asks whether the radio transmits).
    uint64_t transmitCommandsWhenPolled = 0;
    uint64_t pollRounds = 0;
    // A frequency answer the program on the relay port received: the program follows it.
    std::string relayedFrequencyAnswer;
    // What a relayed command changed that the program follows: the mode the other program
    // set (0 for none), the VFO, split, transmit and power.
    struct RelayedChange {
        int newMode = 0;
        bool dataMode = false;  // newMode's data variant (DATA-L, DATA-U, DATA-FM)
        int vfoB = -1;          // "VS0"/"VS1" set: 0 or 1; -1 untouched
        int split = -1;         // "FT0"/"FT1" set: 0 or 1; -1 untouched
        int transmit = -1;      // "TX0" 0, "TX1"/"TX2" 1; -1 untouched
        bool powerOff = false;  // "PS0"
    };
    // Changes of commands relayed while the panel spoke, followed after its words.
    std::deque<RelayedChange> relayedChanges;
    // What the radio said to the rig-server client's request in flight.
    struct ClientReplies {
        std::vector<std::string> answers;  // its queries' answers, in order, from the code on
        bool refused = false;
        bool unanswered = false;  // a query went unanswered
    };
    ClientReplies clientReplies;

    // The key commands the radio refused since the last key press, for the debug log and
    // the tests.
    std::vector<std::string> refusedKeyCommands;
    // Refused key commands the operator has not been told of yet, with the press each was
    // sent for (the key layer takes back what they were to change, and says "invalid"
    // once a press).
    struct Refusal {
        std::string command;
        uint64_t keyPress = 0;
        bool switchCommand = false;
    };
    std::vector<Refusal> refusalsToReport;
    // The preamp setting the radio had before the last preamp command: what the status row
    // goes back to when the radio refuses that command.
    int preampBeforeSend = 0;
};

}  // namespace quorvel
