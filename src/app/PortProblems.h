// PortProblems.cpp: why a port could not be used, in words for the operator: one plain
// line naming the device and the cause (with the fix where there is a usual one), and the
// clip that says it.
#pragma once

#include <string>

#include "core/SerialPorts.h"

namespace quorvel {

// "permission denied on /dev/ttyUSB0: add yourself to the dialout group with
// `sudo usermod -aG dialout $USER`, then log in again"; empty for PortProblem::None.
std::string portProblemText(const PortStatus& status);

// The clip naming the cause; empty for PortProblem::None.
const char* portProblemClip(PortProblem problem);

}  // namespace quorvel
