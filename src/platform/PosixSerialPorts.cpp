// Serial ports on termios: raw mode, exclusive use, non-blocking reads, FIONREAD for the
// count of waiting bytes, and writes that give up rather than hang the program.
#include "platform/PosixSerialPorts.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace quorvel {

namespace {

constexpr int kWriteWaitMs = 200;  // longest a write may wait for room in the driver

bool speedConstant(int speed, speed_t& out) {
    switch (speed) {
        case 1200: out = B1200; return true;
        case 2400: out = B2400; return true;
        case 4800: out = B4800; return true;
        case 9600: out = B9600; return true;
        case 19200: out = B19200; return true;
        case 38400: out = B38400; return true;
        case 57600: out = B57600; return true;
        case 115200: out = B115200; return true;
        case 230400: out = B230400; return true;
        default: return false;
    }
}

}  // namespace

PosixSerialPorts::PosixSerialPorts(std::string folder) : folder_(std::move(folder)) { fds_.fill(-1); }

PosixSerialPorts::~PosixSerialPorts() {
    for (int n = 1; n <= 256; ++n) closePort(n);
}

std::string PosixSerialPorts::devicePath(int n) const { return folder_ + "/COM" + std::to_string(n); }

int PosixSerialPorts::fdOf(int n) const { return (n >= 1 && n <= 256) ? fds_[n] : -1; }

int PosixSerialPorts::openPort(int n, int speed) {
    if (n < 1 || n > 256) return 0;
    closePort(n);
    speed_t speedCode;
    if (!speedConstant(speed, speedCode)) return 0;
    int fd = ::open(devicePath(n).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    termios tio{};
    if (!::isatty(fd) || ::ioctl(fd, TIOCEXCL) != 0 || ::tcgetattr(fd, &tio) != 0) {
        ::close(fd);
        return 0;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSIZE | PARENB);
    tio.c_cflag |= CS8;
    tio.c_cflag &= ~CSTOPB;  // one stop bit until the format is set
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 10;  // reads may wait up to a second until made non-blocking
    if (::cfsetispeed(&tio, speedCode) != 0 || ::cfsetospeed(&tio, speedCode) != 0 ||
        ::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ::close(fd);
        return 0;
    }
    fds_[n] = fd;
    return 1;
}

void PosixSerialPorts::setReadTimeouts(int n, int m) {
    int fd = fdOf(n);
    if (fd < 0) return;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = (m == -1) ? 0 : 10;
    ::tcsetattr(fd, TCSANOW, &tio);
}

void PosixSerialPorts::setPortFormat(int n, int dataBits, int parity, int stopSelector) {
    int fd = fdOf(n);
    if (fd < 0) return;
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return;
    tio.c_cflag &= ~CSIZE;
    switch (dataBits) {
        case 5: tio.c_cflag |= CS5; break;
        case 6: tio.c_cflag |= CS6; break;
        case 7: tio.c_cflag |= CS7; break;
        default: tio.c_cflag |= CS8; break;
    }
    tio.c_cflag &= ~(PARENB | PARODD);
    if (parity == 1) tio.c_cflag |= PARENB | PARODD;
    if (parity == 2) tio.c_cflag |= PARENB;
    if (stopSelector == 1) tio.c_cflag &= ~CSTOPB;
    else tio.c_cflag |= CSTOPB;
    ::tcsetattr(fd, TCSANOW, &tio);
}

int PosixSerialPorts::countPending(int n) {
    int fd = fdOf(n);
    if (fd < 0) return 0;
    int count = 0;
    if (::ioctl(fd, FIONREAD, &count) != 0) return 0;
    return count;
}

int PosixSerialPorts::readPort(int n, char* buffer, int max) {
    int fd = fdOf(n);
    if (fd < 0 || max <= 0) return 0;
    ssize_t got = ::read(fd, buffer, static_cast<size_t>(max));
    return got > 0 ? static_cast<int>(got) : 0;
}

int PosixSerialPorts::writePort(int n, const char* bytes, int length) {
    int fd = fdOf(n);
    if (fd < 0 || length <= 0) return 0;
    int written = 0;
    int waitedMs = 0;
    while (written < length) {
        ssize_t put = ::write(fd, bytes + written, static_cast<size_t>(length - written));
        if (put > 0) {
            written += static_cast<int>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitedMs < kWriteWaitMs) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 10);
            waitedMs += 10;
            continue;
        }
        break;  // the device is gone or stays full: give up rather than hang
    }
    return written;
}

void PosixSerialPorts::closePort(int n) {
    int fd = fdOf(n);
    if (fd < 0) return;
    ::close(fd);
    fds_[n] = -1;
}

}  // namespace quorvel
