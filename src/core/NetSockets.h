// The TCP sockets the rig server needs, kept behind an interface so that the server
// runs headless in tests. Every operation returns at once: nothing here ever waits.
#pragma once

#include <string>

namespace quorvel {

class NetSockets {
public:
    virtual ~NetSockets() = default;
    // Listens on the IPv4 or IPv6 address and port; a handle of 0 or more, or -1 with the
    // reason in `error` (a broadcast or multicast address is refused).
    virtual int listenOn(const std::string& address, int port, std::string& error) = 0;
    // A connection waiting on the listener, or -1 when none is.
    virtual int acceptOne(int listener) = 0;
    // Up to max bytes that have arrived: their count, 0 when none are waiting, -1 when
    // the peer has closed the connection or it failed.
    virtual int receive(int connection, char* buffer, int max) = 0;
    // Hands as many bytes as the connection takes now to it: their count (0 when its
    // buffer is full), -1 when the connection failed.
    virtual int sendSome(int connection, const char* bytes, int length) = 0;
    virtual void closeSocket(int handle) = 0;
};

}  // namespace quorvel
