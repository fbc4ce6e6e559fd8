// Serial ports on the POSIX terminal interface. Port n is the entry "COMn" of the working
// directory, normally a symbolic link to the device (followed to its target).
#pragma once

#include <array>
#include <string>

#include "link/SerialPorts.h"

namespace quorvel {

class PosixSerialPorts : public SerialPorts {
public:
    explicit PosixSerialPorts(std::string folder = ".");
    ~PosixSerialPorts() override;

    int openPort(int n, int speed) override;
    void setReadTimeouts(int n, int m) override;
    void setPortFormat(int n, int dataBits, int parity, int stopSelector) override;
    int countPending(int n) override;
    int readPort(int n, char* buffer, int max) override;
    int writePort(int n, const char* bytes, int length) override;
    void closePort(int n) override;

    // The path that port n opens ("COMn" in the folder).
    std::string devicePath(int n) const;
    // The open descriptor of port n, or -1 (for reading back the line settings).
    int descriptor(int n) const { return fdOf(n); }

private:
    int fdOf(int n) const;
    std::string folder_;
    std::array<int, 257> fds_;
};

}  // namespace quorvel
