// TCP sockets of the rig server on POSIX: non-blocking IPv4 listener and connections.
#pragma once

#include "core/NetSockets.h"

namespace quorvel {

class PosixNetSockets : public NetSockets {
public:
    int listenOn(const std::string& address, int port, std::string& error) override;
    int acceptOne(int listener) override;
    int receive(int connection, char* buffer, int max) override;
    int sendSome(int connection, const char* bytes, int length) override;
    void closeSocket(int handle) override;
};

}  // namespace quorvel
