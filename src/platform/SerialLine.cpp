// The serial adapters' shared pieces: line speeds, a raw line, and the meaning of a failed
// open.
#include "platform/SerialLine.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

// Only these nine rates are accepted. Any other returns false and leaves out untouched, which
// makes setRawLine fail before it touches the line.
bool serialSpeedCode(int speed, speed_t& out) {
    switch (speed) {
        case 1200:
            out = B1200;
            return true;
        case 2400:
            out = B2400;
            return true;
        case 4800:
            out = B4800;
            return true;
        case 9600:
            out = B9600;
            return true;
        case 19200:
            out = B19200;
            return true;
        case 38400:
            out = B38400;
            return true;
        case 57600:
            out = B57600;
            return true;
        case 115200:
            out = B115200;
            return true;
        case 230400:
            out = B230400;
            return true;
        default:
            return false;
    }
}

PortStatus portStatusOfFailure(const std::string& entry, int error) {
    PortStatus status;
    status.device = entry;
    status.detail = std::strerror(error);
    struct stat st {};
    // lstat does not follow a link, so a link whose target is gone is not Missing. It falls
    // through to the failed realpath and is reported as Dangling.
    if (::lstat(entry.c_str(), &st) != 0) {
        status.problem = PortProblem::Missing;
        return status;
    }
    // When the entry resolves, the report names the real device and the error code decides the
    // problem.
    if (char resolved[PATH_MAX]; ::realpath(entry.c_str(), resolved) != nullptr) {
        status.device = resolved;
    } else if (S_ISLNK(st.st_mode)) {
        char target[PATH_MAX] = {};
        // readlink does not add a terminator. The size one short of the buffer and the returned
        // count bound the copied name.
        const ssize_t n = ::readlink(entry.c_str(), target, sizeof target - 1);
        if (n > 0) status.device = std::string(target, static_cast<std::size_t>(n));
        status.problem = PortProblem::Dangling;
        return status;
    }
    // Example: when openExclusive finds the line already held exclusively, it passes EBUSY, and
    // the result is Busy.
    switch (error) {
        case EACCES:
        case EPERM:
            status.problem = PortProblem::Permission;
            break;
        case EBUSY:
            status.problem = PortProblem::Busy;
            break;
        case ENOTTY:
        case EISDIR:
            status.problem = PortProblem::NotSerial;
            break;
        case ENOENT:
        case ENXIO:
        case ENODEV:
            status.problem = PortProblem::Dangling;
            break;
        case EINVAL:
            status.problem = PortProblem::SpeedUnavailable;
            break;
        default:
            status.problem = PortProblem::Other;
            break;
    }
    return status;
}

std::string resolvedDevice(const std::string& entry) {
    char resolved[PATH_MAX];
    return ::realpath(entry.c_str(), resolved) != nullptr ? std::string(resolved) : entry;
}

int openExclusive(const std::string& path, bool dropModemLines, PortStatus& status) {
    // O_NONBLOCK keeps the open from waiting on modem lines, and O_NOCTTY keeps the port from
    // becoming the controlling terminal. On failure the status is built from errno.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        status = portStatusOfFailure(path, errno);
        return -1;
    }
    if (dropModemLines) {
        // A pseudo-terminal has no modem lines; that is no error.
        int modemLines = TIOCM_DTR | TIOCM_RTS;
        ::ioctl(fd, TIOCMBIC, &modemLines);
    }
    int error = 0;
    // A descriptor that opens but is no terminal is refused as NotSerial. TIOCEXCL makes later
    // opens by others fail, and if it cannot be set, the port counts as Busy.
    if (!::isatty(fd))
        error = ENOTTY;
    else if (::ioctl(fd, TIOCEXCL) != 0)
        error = EBUSY;
    if (error != 0) {
        ::close(fd);
        status = portStatusOfFailure(path, error);
        return -1;
    }
    // A success carries the resolved device path and an empty detail.
    status = PortStatus{PortProblem::None, resolvedDevice(path), ""};
    return fd;
}

bool setRawLine(int fd, int speed, int readWaitTenths) {
    speed_t code;
    termios tio{};
    if (!serialSpeedCode(speed, code) || ::tcgetattr(fd, &tio) != 0) return false;
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
    tio.c_cflag |= CS8;
    // With VMIN 0, a read returns once any byte arrives or after VTIME tenths of a second with
    // none. For example, 5 waits up to half a second.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = static_cast<cc_t>(readWaitTenths);
    // Both directions get the same rate, and TCSANOW applies the settings at once.
    return ::cfsetispeed(&tio, code) == 0 && ::cfsetospeed(&tio, code) == 0 &&
           ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

}  // namespace quorvel
