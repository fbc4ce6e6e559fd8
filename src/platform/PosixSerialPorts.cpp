// Serial ports on termios: raw mode, exclusive use, non-blocking reads, FIONREAD for the
// count of waiting bytes, writes that give up rather than hang the program, and a device
// that vanishes and comes back is picked up again without a restart.
#include "platform/PosixSerialPorts.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/SerialLine.h"

namespace quorvel {

namespace {

// writePort counts its waits in 10 ms steps, so a full driver gets at most 20 polls.
constexpr int kWriteWaitMs = 200;        // longest a write may wait for room in the driver
constexpr int kOpenReadWaitTenths = 10;  // reads of a port just opened wait up to a second
// Gap between reopen attempts of a lost port, so a missing device is not opened on every call.
constexpr auto kReopenInterval = std::chrono::milliseconds(500);

// Errors that mean the device itself is gone, as opposed to a busy or interrupted call.
bool deviceGone(int error) {
    return error == EIO || error == ENXIO || error == ENODEV || error == EBADF;
}

}  // namespace

PosixSerialPorts::PosixSerialPorts(std::string folder) : folder_(std::move(folder)) {}

PosixSerialPorts::~PosixSerialPorts() {
    // The arrays have 257 entries; index 0 is unused, so ports run from 1 to 256.
    for (int n = 1; n <= 256; ++n) closePort(n);
}

std::string PosixSerialPorts::devicePath(int n) const {
    return folder_ + "/COM" + std::to_string(n);
}

int PosixSerialPorts::fdOf(int n) const {
    return (n >= 1 && n <= 256) ? ports_[n].fd : -1;
}

// Opens port n at `speed` and records any failure in status_[n]; an unsupported speed is recorded
// as EINVAL without touching the device.
int PosixSerialPorts::openDevice(int n, int speed) {
    const std::string path = devicePath(n);
    speed_t speedCode;
    if (!serialSpeedCode(speed, speedCode)) {
        status_[n] = portStatusOfFailure(path, EINVAL);
        return -1;
    }
    const int fd = openExclusive(path, false, status_[n]);
    if (fd < 0) return -1;
    // One stop bit until the format is set; reads may wait up to a second until they are
    // made non-blocking.
    if (!setRawLine(fd, speed, kOpenReadWaitTenths)) {
        ::close(fd);
        status_[n] = portStatusOfFailure(path, EINVAL);
        return -1;
    }
    return fd;
}

PortStatus PosixSerialPorts::openStatus(int n) const {
    return (n >= 1 && n <= 256) ? status_[n] : PortStatus{};
}

int PosixSerialPorts::openPort(int n, int speed) {
    // Returns 1 on success and 0 otherwise; any earlier descriptor of the port is closed first.
    if (n < 1 || n > 256) return 0;
    closePort(n);
    int fd = openDevice(n, speed);
    if (fd < 0) return 0;
    // Saved settings are reset to 8 data bits, no parity, one stop bit and read timeout 0, and are
    // what a reopen after loss reapplies.
    ports_[n] = Port{};
    ports_[n].fd = fd;
    ports_[n].speed = speed;
    ports_[n].dataBits = 8;
    ports_[n].parity = 0;
    ports_[n].stopSelector = 1;
    ports_[n].readTimeout = 0;
    return 1;
}

void PosixSerialPorts::applyTimeouts(int fd, int m) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return;
    tio.c_cc[VMIN] = 0;
    // VMIN 0 lets a read return whatever is there; m == -1 gives no wait, and any other m, e.g.
    // 500, waits up to 10 tenths, one second.
    tio.c_cc[VTIME] = (m == -1) ? 0 : 10;
    ::tcsetattr(fd, TCSANOW, &tio);
}

void PosixSerialPorts::applyFormat(int fd, int dataBits, int parity, int stopSelector) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return;
    // Size bits are cleared first; 5 to 7 map to CS5 to CS7, any other value to CS8.
    tio.c_cflag &= ~CSIZE;
    switch (dataBits) {
        case 5:
            tio.c_cflag |= CS5;
            break;
        case 6:
            tio.c_cflag |= CS6;
            break;
        case 7:
            tio.c_cflag |= CS7;
            break;
        default:
            tio.c_cflag |= CS8;
            break;
    }
    tio.c_cflag &= ~(PARENB | PARODD);
    // Parity 1 is odd, 2 is even, any other value none.
    if (parity == 1) tio.c_cflag |= PARENB | PARODD;
    if (parity == 2) tio.c_cflag |= PARENB;
    // Selector 1 is one stop bit; any other value two.
    if (stopSelector == 1)
        tio.c_cflag &= ~CSTOPB;
    else
        tio.c_cflag |= CSTOPB;
    ::tcsetattr(fd, TCSANOW, &tio);
}

void PosixSerialPorts::setReadTimeouts(int n, int m) {
    // When the port is not open, or lost and not back, nothing is stored or applied.
    int fd = liveFd(n);
    if (fd < 0) return;
    ports_[n].readTimeout = m;
    applyTimeouts(fd, m);
}

void PosixSerialPorts::setPortFormat(int n, int dataBits, int parity, int stopSelector) {
    int fd = liveFd(n);
    if (fd < 0) return;
    ports_[n].dataBits = dataBits;
    ports_[n].parity = parity;
    ports_[n].stopSelector = stopSelector;
    applyFormat(fd, dataBits, parity, stopSelector);
}

void PosixSerialPorts::markLost(int n) {
    Port& port = ports_[n];
    if (port.fd >= 0) ::close(port.fd);
    port.fd = -1;
    port.lost = true;
    // The first reopen attempt waits a full interval.
    port.nextAttempt = std::chrono::steady_clock::now() + kReopenInterval;
}

int PosixSerialPorts::liveFd(int n) {
    if (n < 1 || n > 256) return -1;
    Port& port = ports_[n];
    if (port.fd >= 0) {
        // With no events asked and a zero timeout, poll only reports hang-up, error or invalid
        // descriptor, without waiting.
        pollfd p{port.fd, 0, 0};
        if (::poll(&p, 1, 0) >= 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            markLost(n);
            return -1;
        }
        return port.fd;
    }
    // A port never opened (lost false) gives -1 at once; a lost one waits for nextAttempt.
    if (!port.lost || std::chrono::steady_clock::now() < port.nextAttempt) return -1;
    int fd = openDevice(n, port.speed);
    if (fd < 0) {
        port.nextAttempt = std::chrono::steady_clock::now() + kReopenInterval;
        return -1;
    }
    pollfd p{fd, 0, 0};
    // The new descriptor gets the same hang-up check as an open one.
    if (::poll(&p, 1, 0) >= 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
        ::close(fd);  // the link is back but its device is not alive yet
        port.nextAttempt = std::chrono::steady_clock::now() + kReopenInterval;
        return -1;
    }
    port.fd = fd;
    port.lost = false;
    // Reapplied because openDevice sets a raw line with one-second reads and one stop bit.
    applyTimeouts(fd, port.readTimeout);
    applyFormat(fd, port.dataBits, port.parity, port.stopSelector);
    return fd;
}

int PosixSerialPorts::countPending(int n) {
    int fd = liveFd(n);
    if (fd < 0) return 0;
    int count = 0;
    // FIONREAD gives the count of received bytes waiting; a failure gives 0 and marks the port
    // lost only on device errors.
    if (::ioctl(fd, FIONREAD, &count) != 0) {
        if (deviceGone(errno)) markLost(n);
        return 0;
    }
    return count;
}

int PosixSerialPorts::readPort(int n, char* buffer, int max) {
    int fd = liveFd(n);
    if (fd < 0 || max <= 0) return 0;
    // Errors and end of file both give 0, so callers see no difference from an empty line.
    ssize_t got = ::read(fd, buffer, static_cast<size_t>(max));
    if (got < 0 && deviceGone(errno)) markLost(n);
    return got > 0 ? static_cast<int>(got) : 0;
}

int PosixSerialPorts::writePort(int n, const char* bytes, int length) {
    int fd = liveFd(n);
    if (fd < 0 || length <= 0) return 0;
    int written = 0;
    int waitedMs = 0;
    // Partial writes continue from where they stopped; EINTR retries without counting time.
    while (written < length) {
        ssize_t put = ::write(fd, bytes + written, static_cast<size_t>(length - written));
        if (put > 0) {
            written += static_cast<int>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        // Each EAGAIN polls up to 10 ms for room and counts 10 ms whatever the real wait; after 20
        // such waits the loop gives up.
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitedMs < kWriteWaitMs) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 10);
            waitedMs += 10;
            continue;
        }
        if (put < 0 && deviceGone(errno)) markLost(n);
        // A write of 0 bytes also ends the loop; the count written so far is returned.
        break;  // the device is gone or stays full: give up rather than hang
    }
    return written;
}

void PosixSerialPorts::closePort(int n) {
    if (n < 1 || n > 256) return;
    if (ports_[n].fd >= 0) ::close(ports_[n].fd);
    // Resetting clears `lost`, so a closed port is never reopened by liveFd.
    ports_[n] = Port{};
}

}  // namespace quorvel
