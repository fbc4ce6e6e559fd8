// The causes a port fails with, each with its words and its clip, in one table.
#include "app/PortProblems.h"

#include <array>

namespace quorvel {

namespace {

struct Cause {
    PortProblem problem;
    const char* clip;
    const char* before;  // the words before the device
    const char* after;   // the words after it
};

// clang-format off
const std::array<Cause, 7> kCauses = {{
    {PortProblem::Missing,          "portmiss", "no such port: ", ""},
    {PortProblem::Dangling,         "portmiss", "the port's link leads to ", ", which does not exist (is the radio connected and switched on?)"},
    {PortProblem::Permission,       "noperm",   "permission denied on ", ": add yourself to the dialout group with `sudo usermod -aG dialout $USER`, then log in again"},
    {PortProblem::Busy,             "portbusy", "port in use by another program: ", ""},
    {PortProblem::NotSerial,        "notser",   "not a serial port: ", ""},
    {PortProblem::SpeedUnavailable, "nospeed",  "speed not available on ", ""},
    {PortProblem::Other,            "portmiss", "cannot open ", ""},
}};
// clang-format on

const Cause* causeOf(PortProblem problem) {
    for (const Cause& cause : kCauses) {
        if (cause.problem == problem) return &cause;
    }
    return nullptr;
}

}  // namespace

std::string portProblemText(const PortStatus& status) {
    const Cause* cause = causeOf(status.problem);
    if (cause == nullptr) return "";
    std::string text = cause->before + status.device + cause->after;
    if (status.problem == PortProblem::Other && !status.detail.empty())
        text += ": " + status.detail;
    return text;
}

const char* portProblemClip(PortProblem problem) {
    const Cause* cause = causeOf(problem);
    return cause == nullptr ? "" : cause->clip;
}

}  // namespace quorvel
