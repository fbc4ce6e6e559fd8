// The port table by number that the CAT link and the relay use. Port n is the entry
// "COMn" of the working directory (normally a symbolic link to a serial device). An
// operation on a number outside 1..256, or on a port that is not open, does nothing and
// reports 0.
#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

// Why the last attempt to open a port failed, as the operating system told it.
enum class PortProblem {
    None,              // opened
    Missing,           // no entry "COMn"
    Dangling,          // "COMn" is a link to a device that is not there
    Permission,        // the user may not open the device (not in the dialout group)
    Busy,              // another program holds the device
    NotSerial,         // the entry is no serial device (a plain file, a folder)
    SpeedUnavailable,  // the device does not take the configured speed
    Other,             // any other error; `detail` has the system's words
};

struct PortStatus {
    PortProblem problem = PortProblem::None;
    std::string device;  // the device the entry leads to, or the entry itself
    std::string detail;  // the system's own words for the error
};

class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    // Opens port n at the given speed for exclusive use; 1 when opened, 0 when not (the
    // number is then left empty).
    virtual int openPort(int n, int speed) = 0;
    // m = -1: reads return at once with what has arrived; otherwise reads may wait.
    virtual void setReadTimeouts(int n, int m) = 0;
    // Data bits, parity (0 none) and stop-bit selector (1 one stop bit, else two).
    virtual void setPortFormat(int n, int dataBits, int parity, int stopSelector) = 0;
    virtual int countPending(int n) = 0;
    virtual int readPort(int n, char* buffer, int max) = 0;
    virtual int writePort(int n, const char* bytes, int length) = 0;
    virtual void closePort(int n) = 0;
    // What the last openPort(n) found; ports that cannot say report PortProblem::None.
    virtual PortStatus openStatus(int /*n*/) const { return {}; }
};

}  // namespace quorvel
