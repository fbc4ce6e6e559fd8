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

int PosixNetSockets::listenOn(const std::string& address, int port, std::string& error) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    if (port < 1 || port > 65535 || inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        error = "not an IPv4 address and port: " + address + ":" + std::to_string(port);
        return -1;
    }
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
        listen(fd, 16) != 0) {
        error = std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

int PosixNetSockets::acceptOne(int listener) {
    while (true) {
        const int fd = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            const int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            return fd;
        }
        // A connection that was reset before it was taken is simply gone.
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return -1;
    }
}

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
        const ssize_t sent = send(connection, bytes, static_cast<size_t>(length), MSG_NOSIGNAL);
        if (sent >= 0) return static_cast<int>(sent);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

void PosixNetSockets::closeSocket(int handle) {
    if (handle >= 0) close(handle);
}

}  // namespace quorvel
