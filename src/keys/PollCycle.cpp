// The poll cycle: one timer tick sends a query (the frequency, then a meter), the next
// takes its answer to the frequency handling and the meter announcements.
#include "keys/PollCycle.h"

#include <string>
#include <vector>

#include "commands/Frequency.h"
#include "commands/Readouts.h"
#include "commands/TransmitState.h"
#include "core/Text.h"
#include "keys/LinkReactions.h"
#include "link/CatLink.h"
#include "link/DebugLog.h"
#include "link/RadioExchanges.h"
#include "rigserver/RigServer.h"
#include "speech/Meters.h"

namespace quorvel {

namespace {

constexpr int kLastTick = 20;
// While receiving, every this many frequency queries are followed by the question whether
// the radio transmits (keyed by another program, or at its own panel).
constexpr uint64_t kTransmitQueryEvery = 5;

// A meter reading is three digits after its code. A reply cut short by the serial
// driver (the rest arrives with the next read) gives fewer, and is not a reading.
bool meterReading(const std::string& reply, int codePos, std::string& reading) {
    reading = mid(reply, codePos + 3, 3);
    return isDigits(reading, 3);
}

int numberOf(const std::string& text) {
    return toWhole(val(text));
}

void takeSMeter(App& app) {
    std::string reading;
    if (!meterReading(app.catReply.str(), 1, reading)) return;
    app.sMeter = numberOf(reading);
    // With a quiet screen the rows change only for what the operator did or asked for: a
    // screen reader would read every new meter reading aloud over the clips.
    if (app.quietScreen) return;
    // The status row follows the signal without a sound: no clip lives under "xx".
    app.clipFolder = "xx";
    reportSMeter(app);
    app.clipFolder = app.voicePackFolder;
}

// SWR while tuning or transmitting. After Space keys the transmitter the first readings
// are taken as they come (the power is still rising); from then on the highest reading
// of the transmission is kept.
void takeSwr(App& app, int p) {
    std::string reading;
    if (!meterReading(app.catReply.str(), p, reading)) return;
    if (app.txState > 0 && app.meterSettleCount == 0) {
        if (numberOf(reading) > numberOf(app.swrPeakText.str())) app.swrPeakText = reading;
    } else {
        app.swrPeakText = reading;
    }
    if (app.swrReport > 0 || app.txState == 0) reportSwr(app);
    if (app.meterSettleCount > 0) app.meterSettleCount -= 1;
}

// ALC while the microphone gain is adjusted: the peak is kept and spoken in the second
// half of the tick count, so the operator hears it about once a second.
void takeAlc(App& app, int p) {
    std::string reading;
    if (!meterReading(app.catReply.str(), p, reading)) return;
    const int v = numberOf(reading);
    if (v > app.meterPeak) app.meterPeak = v;
    if (app.pollTick > 10) announceAlc(app);
}

// The radio's transmit state as the poll found it: a transmission nobody here commanded
// is heard and metered like any other, and its end too. The tune carrier has its own
// handling; an answer to a question asked before the last transmit command is stale.
void takeTransmitState(App& app) {
    const std::string reply = app.catReply.str();
    if (left(reply, 2) != "TX" || reply.size() < 3 || app.tuneActive == 1) return;
    if (app.transmitCommandsWhenPolled != app.transmitCommandsSent) return;
    if (reply[2] == '0' || reply[2] == '1' || reply[2] == '2') followTransmit(app, reply[2] != '0');
}

// One answer of the poll's: the frequency to the frequency handling, meters to their
// announcements, the transmit state followed.
void takePollAnswer(App& app) {
    // The rig server answers its clients' reads from these readings.
    noteRigReading(app);
    const std::string code = left(app.catReply.str(), 2);
    if (code == "FA" || code == "FB") takeFrequencyReply(app);
    if (left(app.catReply.str(), 2) == "SM") takeSMeter(app);

    int p = instr(app.catReply.str(), "RM6");
    if (p >= 1) takeSwr(app, p);
    app.scratchPos = p;

    p = instr(app.catReply.str(), "RM4");
    if (p >= 1 && app.micGainAdjust > 0) takeAlc(app, p);
    app.scratchPos = p;

    takeTransmitState(app);
}

// The poll's answers that have come in since the last look (pumpRadioLine puts them
// aside), one by one.
void takePollAnswers(App& app) {
    const std::vector<std::string> answers = std::move(app.pollAnswers);
    app.pollAnswers.clear();
    for (const std::string& answer : answers) {
        app.catReply = answer;
        takePollAnswer(app);
    }
}

void replyTick(App& app) {
    app.awaitingReply = 0;
    takePollAnswers(app);  // none yet: it is taken when it comes, and the next asked then
}

void queryTick(App& app) {
    takePollAnswers(app);  // an answer that came after its reply tick
    // A radio that answers slowly is asked again only once it has answered (or been
    // silent too long): the questions never pile up behind it.
    if (partyInFlight(app, App::Party::Poll)) return;

    std::vector<std::string> queries;
    if (app.pollPhase == 0) {
        // While transmitting the frequency stands still: the question is whether the
        // transmission goes on. While receiving it is asked beside the frequency now
        // and then.
        if (app.txState <= 0) {
            queries.push_back("FA");
            if (++app.pollRounds % kTransmitQueryEvery == 0) queries.push_back("TX");
        } else if (app.tuneActive != 1) {
            queries.push_back("TX");
        }
    } else if (app.micGainAdjust > 0) {
        queries.push_back("RM4");  // the ALC meter while the microphone gain is adjusted
    } else if (app.tuneActive == 1 || app.txState > 0) {
        queries.push_back("RM6");
    } else {
        queries.push_back("SM0");
    }
    app.pollPhase = app.pollPhase == 0 ? 1 : 0;

    app.sendingFor = App::Party::Poll;
    for (const std::string& query : queries) {
        if (query == "TX") app.transmitCommandsWhenPolled = app.transmitCommandsSent;
        sendCommand(app, query);
    }
    app.sendingFor = App::Party::Program;
    app.awaitingReply = 1;
}

}  // namespace

void runPollCycle(App& app) {
    if (app.pollPaused == 1) return;
    app.pollTick += 1;
    if (app.pollTick > kLastTick) app.pollTick = 0;
    // What the radio has said since the last tick goes to whoever asked; then the other
    // programs' next commands, then the poll's own.
    serviceSharedLine(app);
    if (app.awaitingReply == 1) {
        replyTick(app);
    } else {
        queryTick(app);
    }
    reportRefusals(app);
}

void serviceSharedLine(App& app) {
    pumpRadioLine(app);
    if (app.relayPort >= 1) serviceRelayPort(app);
    runRigRequest(app);
}

}  // namespace quorvel
