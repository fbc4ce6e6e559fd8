// The rig server's sockets on POSIX. Everything is non-blocking, so the program's one
// thread never waits on a client; a peer that hung up is reported, never signalled.
#include "platform/PosixNetSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

// Parses the address as IPv4, then IPv6, into one sockaddr_storage; returns the listening
// descriptor, or -1 with `error` set.
int PosixNetSockets::listenOn(const std::string& address, int port, std::string& error) {
    sockaddr_storage where{};
    // Set per family, so bind is given the size of the struct actually filled.
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&where);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&where);
    // Checked before parsing; port 0 is refused, so the kernel never picks a port.
    if (port < 1 || port > 65535) {
        error = "not a port: " + std::to_string(port);
        return -1;
    }
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        length = sizeof *v4;
        // Clients connect to one host: a broadcast or multicast address serves none.
        const uint32_t host = ntohl(v4->sin_addr.s_addr);
        if (IN_MULTICAST(host) || host == INADDR_BROADCAST) {
            error = "a broadcast or multicast address cannot be listened on: " + address;
            return -1;
        }
    } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        length = sizeof *v6;
        if (IN6_IS_ADDR_MULTICAST(&v6->sin6_addr)) {
            error = "a multicast address cannot be listened on: " + address;
            return -1;
        }
    } else {
        error = "not an IPv4 or IPv6 address: " + address;
        return -1;
    }
    // The family comes from the parsed address; CLOEXEC keeps the descriptor out of child
    // processes.
    const int fd = socket(where.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    const int yes = 1;
    // Lets a restarted program bind the port while old connections linger; its result is ignored.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Backlog of 16 pending connections; errno is read before close so close cannot overwrite it.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&where), length) != 0 || listen(fd, 16) != 0) {
        error = std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

int PosixNetSockets::acceptOne(int listener) {
    while (true) {
        // Returns -1 both when no connection is waiting (EAGAIN) and on other errors; EINTR and
        // ECONNABORTED retry.
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            const int yes = 1;
            // Short replies go out at once instead of being held to coalesce with later data.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            return fd;
        }
        // A connection that was reset before it was taken is simply gone.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return -1;
    }
}

// Returns the bytes read, 0 when nothing is waiting yet, and -1 when the peer closed or the
// connection failed.
int PosixNetSockets::receive(int connection, char* buffer, int max) {
    while (true) {
        const ssize_t got = recv(connection, buffer, static_cast<size_t>(max), 0);
        if (got > 0) return static_cast<int>(got);
        if (got == 0) return -1;  // the peer closed the connection
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

int PosixNetSockets::sendSome(int connection, const char* bytes, int length) {
    while (true) {
        // MSG_NOSIGNAL makes a closed peer give -1 (EPIPE) rather than a SIGPIPE; fewer than
        // `length` bytes may be sent, and the caller keeps the rest.
        const ssize_t sent = send(connection, bytes, static_cast<size_t>(length), MSG_NOSIGNAL);
        if (sent >= 0) return static_cast<int>(sent);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

void PosixNetSockets::closeSocket(int handle) {
    // Negative handles are ignored, so -1 from a failed call can be passed straight in.
    if (handle >= 0) close(handle);
}

}  // namespace quorvel
