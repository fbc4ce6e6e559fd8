// Serial ports on the POSIX terminal interface. Port n is the entry "COMn" of the working
// directory, normally a symbolic link to the device (followed to its target).
//
// A device that goes away while open (the radio switched off, the USB cable pulled) is
// noticed on the next operation; the port then reads and writes nothing, and is opened
// again with the same settings as soon as its device is back.
#pragma once

#include <array>
#include <chrono>
#include <string>

#include "core/SerialPorts.h"

namespace quorvel {

class PosixSerialPorts : public SerialPorts {
public:
    explicit PosixSerialPorts(std::string folder = ".");
    PosixSerialPorts(const PosixSerialPorts&) = delete;
    PosixSerialPorts& operator=(const PosixSerialPorts&) = delete;
    ~PosixSerialPorts() override;

    int openPort(int n, int speed) override;
    void setReadTimeouts(int n, int m) override;
    void setPortFormat(int n, int dataBits, int parity, int stopSelector) override;
    int countPending(int n) override;
    int readPort(int n, char* buffer, int max) override;
    int writePort(int n, const char* bytes, int length) override;
    void closePort(int n) override;
    PortStatus openStatus(int n) const override;

    // The path that port n opens ("COMn" in the folder).
    std::string devicePath(int n) const;
    // The open descriptor of port n, or -1 (for reading back the line settings).
    int descriptor(int n) const { return fdOf(n); }

    // True while port n was opened by the program but its device has gone away.
    bool isLost(int n) const { return n >= 1 && n <= 256 && ports_[n].lost; }

private:
    struct Port {
        int fd = -1;
        bool lost = false;  // opened by the program, device gone: reopen when it is back
        int speed = 0;
        int readTimeout = -1;
        int dataBits = 8, parity = 0, stopSelector = 2;
        std::chrono::steady_clock::time_point nextAttempt{};
    };
    int fdOf(int n) const;
    // The descriptor of an open port, after checking that its device is still there and
    // reopening a lost one when it is back; -1 when there is none.
    int liveFd(int n);
    int openDevice(int n, int speed);
    void applyTimeouts(int fd, int m);
    void applyFormat(int fd, int dataBits, int parity, int stopSelector);
    void markLost(int n);
    std::string folder_;
    std::array<Port, 257> ports_{};
    std::array<PortStatus, 257> status_{};
};

}  // namespace quorvel
