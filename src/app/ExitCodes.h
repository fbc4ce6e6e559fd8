// The process exit codes: one for the normal end and one for each way the program can
// end early, so a script or a service manager can tell them apart.
#pragma once

namespace quorvel::exitCode {

constexpr int Normal = 0;              // the operator quit, or closed the window
constexpr int BadCommandLine = 2;      // an unknown or malformed option, a rig port in use
constexpr int NoConfiguration = 3;     // no "quorvel.cfg" in the folders looked in
constexpr int OlderConfiguration = 4;  // "quorvel.cfg" of the older layout
constexpr int RadioNotFound = 5;       // no radio: no answer, another model, or its port
                                       // missing, busy or no serial port
constexpr int PortPermission = 8;      // the user may not open the radio's port
constexpr int NoVoicePack = 6;         // no voice pack with clips anywhere looked
constexpr int NoKeyboard = 7;          // neither a display nor a terminal to take keys from

}  // namespace quorvel::exitCode
