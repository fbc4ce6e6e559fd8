// The port table by number that the CAT link and the relay use. Port n is the entry
// "COMn" of the working directory (normally a symbolic link to a serial device). An
// operation on a number outside 1..256, or on a port that is not open, does nothing and
// reports 0.
#pragma once

#include <cstddef>

namespace quorvel {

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
};

}  // namespace quorvel
