// Who is owed what the radio says. The radio answers in order and says nothing to a set
// command it takes (only "?;" to one it refuses), so every command written is kept in
// App::commandsInFlight until its answer, its refusal or a later command's answer settles
// it; a set command is followed by a marker query ("ID;") whose answer closes it, so a
// refusal always belongs to exactly one command. Each whole answer read goes to the party
// that sent its command; answers nobody asked for (auto-information lines, noise) are
// dropped.
#pragma once

#include <string>

#include "core/App.h"

namespace quorvel {

// The query sent after a command that may get no answer.
inline constexpr const char* kMarkerQuery = "ID;";

// What the radio may say to `command` (with or without its ";").
App::Answer answerKindOf(const std::string& command);
// The party the commands sent now are for.
App::Party currentParty(const App& app);
// Records a command just written to the radio for `party`; returns what the radio may
// say to it.
App::Answer noteSent(App& app, const std::string& command, App::Party party);

// What waits on `port`, at most `max` bytes (and never more than one read takes); the
// count read is left in bytesPending. Empty when nothing waits.
std::string readWaiting(App& app, int port, int max);

// Reads what the radio has sent, gives each whole answer to its party, and settles the
// commands the radio has left unanswered too long.
void pumpRadioLine(App& app);
// The same for bytes already read (the pump's second half).
void takeRadioBytes(App& app, const std::string& bytes);

// True while a command of `party` is in flight; `answerOnly` counts only those that may
// still bring an answer (queries, commands of no known form).
bool partyInFlight(const App& app, App::Party party, bool answerOnly = false);
// True while a command of the program or of the key being handled is in flight (with
// `answerOnly`, one that may still bring an answer).
bool ownCommandsInFlight(const App& app, bool answerOnly = false);
// Pumps until no command of the program or the key being handled may still bring an
// answer: each is answered, refused, or has waited as long as the radio may take.
void waitForOwnAnswers(App& app);

// How long the radio may stay silent on the oldest command before it counts as
// unanswered: about a second, and longer for what the line speed takes to carry it.
int64_t answerPatienceMs(const App& app, const App::SentCommand& sent);

}  // namespace quorvel
