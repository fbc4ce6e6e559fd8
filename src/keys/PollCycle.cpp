// The poll cycle: one timer tick sends a query (the frequency, then a meter), the next
// reads the answer and hands it to the frequency handling and the meter announcements.
#include "keys/PollCycle.h"

#include <string>

#include "commands/Frequency.h"
#include "commands/Readouts.h"
#include "core/Text.h"
#include "keys/LinkReactions.h"
#include "link/CatLink.h"
#include "link/DebugLog.h"
#include "link/ReplyNoise.h"
#include "rigserver/RigServer.h"
#include "speech/Meters.h"

namespace quorvel {

namespace {

constexpr int kLastTick = 20;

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

// Whole answers ahead of the poll's own answer, while a relayed command's answer is
// still due, are that command's: they go to the program on the relay port, and the poll
// reads on from its own answer.
void passLateRelayAnswers(App& app) {
    if (app.relayPort < 1 || !app.relayAnswerLate || app.catReply.empty()) return;
    const std::string reply = app.catReply.str();
    std::size_t own =
        app.lastPollQuery.empty() ? std::string::npos : reply.rfind(app.lastPollQuery);
    if (own == std::string::npos) own = reply.size();
    const std::size_t end = reply.rfind(';', own == 0 ? 0 : own - 1);
    if (own == 0 || end == std::string::npos) return;
    const std::string late = reply.substr(0, end + 1);
    if (app.debugLog == 1) writeDebugLine(app, "***VTX1=" + late);
    app.ports.writePort(app.relayPort, late.c_str(), static_cast<int>(late.size()));
    app.relayAnswerLate = false;
    app.catReply = reply.substr(end + 1);
}

void replyTick(App& app) {
    app.awaitingReply = 0;
    app.bytesPending = app.ports.countPending(app.comPort);
    if (app.bytesPending < 1) return;  // no answer: the next tick asks the next question
    readCatReply(app);                 // also corrects sub-MHz frequencies and logs
    passLateRelayAnswers(app);
    app.relayAnswerLate = false;  // later bytes are answers to the poll's later queries
    // Bytes that were only late answers to relayed commands leave the poll's own answer
    // still on its way: it must not be passed on when it turns up in a relayed reply.
    if (app.catReply.str().find(app.lastPollQuery) != std::string::npos) {
        app.pollAnswerOutstanding = false;
    }
    // Noise on the line before the answer would hide its code, and with it every
    // frequency the radio reports: the answer is read from its code on.
    const std::string answer = dropLeadingNoise(app.catReply.str());
    if (answer.size() != app.catReply.size()) app.catReply = raiseBelowOneMegahertz(answer);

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
}

// Waits while more bytes keep arriving on the CAT port, a few milliseconds a step (an
// answer of a dozen bytes takes 3 ms at 38400 bit/s, 25 ms at 4800), at most ~50 ms.
void waitForQuietLine(App& app) {
    constexpr int kStepMs = 3;
    constexpr int kMaxSteps = 16;
    int seen = app.ports.countPending(app.comPort);
    for (int step = 0; step < kMaxSteps; ++step) {
        app.clock.sleepMs(kStepMs);
        const int now = app.ports.countPending(app.comPort);
        if (now == seen) return;
        seen = now;
    }
}

// True when the relay port has bytes waiting or a complete command collected.
bool relayHasWork(App& app) {
    return app.ports.countPending(app.relayPort) > 0 || instr(app.relayBuffer.str(), ";") > 0;
}

void queryTick(App& app) {
    if (app.relayPort >= 1) {
        // The answer to this cycle's last query may still be on its way, or waiting unread:
        // it is taken here as the poll's own, before a relayed command is forwarded, so the
        // other program never receives it and the program does not miss it.
        if (app.pollAnswerOutstanding && relayHasWork(app)) {
            // Mostly it is already waiting (the reply tick came too early, queued behind
            // the last relayed command's wait): then it is read without a second wait in
            // this tick, once the line has gone quiet so that none of it is left behind.
            if (app.ports.countPending(app.comPort) > 0) {
                waitForQuietLine(app);
            } else {
                catDelay(app);
            }
            if (app.ports.countPending(app.comPort) > 0) replyTick(app);
        }
        serviceRelayPort(app);
    }
    // One request of a network client, answered before the poll asks its own question.
    runRigRequest(app);

    std::string query;
    if (app.pollPhase == 0) {
        if (app.txState <= 0) query = "FA";
    } else if (app.micGainAdjust > 0) {
        query = "RM4";  // the ALC meter while the microphone gain is adjusted
    } else if (app.tuneActive == 1 || app.txState > 0) {
        query = "RM6";
    } else {
        query = "SM0";
    }
    app.pollPhase = app.pollPhase == 0 ? 1 : 0;

    if (!query.empty()) {
        sendCommand(app, query);
        app.pollAnswerOutstanding = true;
        app.lastPollQuery = query;
    }
    app.awaitingReply = 1;
}

}  // namespace

void runPollCycle(App& app) {
    if (app.pollPaused == 1) return;
    app.pollTick += 1;
    if (app.pollTick > kLastTick) app.pollTick = 0;
    if (app.awaitingReply == 1) {
        replyTick(app);
    } else {
        queryTick(app);
    }
    reportRefusals(app);
}

}  // namespace quorvel
