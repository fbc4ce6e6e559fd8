// The set-up: try each port at each of the radio's speeds, stop at the radio, and write
// its files. An operator without sight hears every step; braille and screen-reader users
// read the same as one plain line each.
#include "app/SetupCommand.h"

#include "app/PortProblems.h"
#include "app/SetupFiles.h"
#include "link/RadioForms.h"
#include "speech/Speech.h"

namespace quorvel {

namespace {

// The model number a probe must report for the port to count as the radio; any other nonzero model
// is told as another radio, and the search goes on to the next port.
constexpr int kRadioModel = 840;

// Flushing after each line makes a step appear at once, even while the next probe is still waiting
// on a port.
void say(std::FILE* out, const std::string& line) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

}  // namespace

// Ports are tried in the order the search gives them, and the first that answers with kRadioModel
// ends the search. Permission is returned only when no radio was found and at least one port
// refused to open.
int runSetup(App& app, RadioSearch& search, const SetupRequest& request, std::FILE* out) {
    const std::vector<std::string> ports = search.candidatePorts(request.devices);
    // Every port is probed at each speed of the radio's list, so the speed that answered is what
    // the configuration gets.
    const std::vector<int> speeds(radio::kRadioCatSpeeds.begin(), radio::kRadioCatSpeeds.end());
    if (ports.empty()) {
        say(out,
            "no serial ports to try: none under /dev/serial/by-id, no /dev/ttyUSB* or "
            "/dev/ttyACM* (is the radio's USB cable plugged in?)");
        playClip(app, "noradio");
        return setupExit::NoRadio;
    }
    bool permissionDenied = false;
    PortProbe found;
    int foundNumber = 0;
    // The loop stops after the first match. Spoken port numbers count from 1, so the third
    // candidate is "port 3".
    for (std::size_t i = 0; i < ports.size() && foundNumber == 0; ++i) {
        const std::string number = std::to_string(i + 1);
        say(out, "trying port " + number + ": " + ports[i]);
        const PortProbe probe = search.probe(ports[i], speeds, kSetupAnswerWaitMs);
        if (probe.status.problem != PortProblem::None) {
            // Kept across ports, so a later port with no answer does not hide an earlier refusal:
            // port 1 refused and port 2 silent ends in setupExit::Permission.
            permissionDenied |= probe.status.problem == PortProblem::Permission;
            say(out, portProblemText(probe.status));
            playClip(app, portProblemClip(probe.status.problem));
        } else if (probe.model == kRadioModel) {
            found = probe;
            foundNumber = static_cast<int>(i + 1);
        } else if (probe.model != 0) {
            say(out, "another radio, model " + std::to_string(probe.model) + ", on port " + number +
                         " at speed " + std::to_string(probe.speed));
            playClip(app, "othermod");
            playDigits(app, std::to_string(probe.model));
        } else {
            say(out, "no answer on port " + number);
        }
    }
    if (foundNumber == 0) {
        say(out,
            "no answer on any port: is the radio switched on, and its CAT port on this "
            "cable?");
        playClip(app, "noradio");
        return permissionDenied ? setupExit::Permission : setupExit::NoRadio;
    }
    say(out, "radio found on port " + std::to_string(foundNumber) + ", speed " +
                 std::to_string(found.speed) + " (" + found.port + ")");
    playClip(app, "rfound");
    playDigits(app, std::to_string(foundNumber));
    playClip(app, "speed");
    playDigits(app, std::to_string(found.speed));

    // The files are only looked at once the radio is found. Their plain lines are printed before
    // any error or difference.
    const SetupFilesResult files =
        writeSetupFiles(request.folder, found.port, found.speed, request.write);
    for (const std::string& line : files.said) say(out, line);
    if (!files.error.empty()) {
        say(out, files.error);
        playClip(app, "wrong");
        playClip(app, "conf");
        return setupExit::FilesLeft;
    }
    // Differences come only without --write; nothing has been changed, and the exit code says a
    // file is left to fix.
    if (!files.differences.empty()) {
        for (const std::string& line : files.differences) say(out, "differs: " + line);
        say(out,
            "nothing changed; run `quorvel --setup --write` to change it (the old "
            "configuration is kept as quorvel.cfg.bak)");
        playClip(app, "cfgdiff");
        return setupExit::FilesLeft;
    }
    playClip(app, "conf");
    playClip(app, "ok");
    return setupExit::Done;
}

}  // namespace quorvel
