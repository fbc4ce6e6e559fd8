// A NetSockets double: the test plays the clients. Each connection is a pair of byte
// queues; a client can stop reading (its window fills) or hang up.
#pragma once

#include <map>
#include <string>

#include "core/NetSockets.h"

namespace quorvel::test {

class FakeNetSockets : public NetSockets {
public:
    // A client connects; returns its handle as the server will see it.
    int connect();
    void clientSends(int handle, const std::string& bytes) { conns_[handle].toServer += bytes; }
    // Everything the server has written to the client so far, taken away.
    std::string clientReads(int handle);
    // The client stops reading: the connection takes no more than `window` unread bytes.
    void stopReading(int handle, std::size_t window) { conns_[handle].window = window; }
    void hangUp(int handle) { conns_[handle].hungUp = true; }
    // The client closes its sending side only and still reads ("shutdown(SHUT_WR)").
    void closeSending(int handle) { conns_[handle].sendingClosed = true; }
    bool isClosed(int handle) const;
    bool listening() const { return listener_ >= 0; }
    std::string listenAddress;
    int listenPort = 0;
    bool refuseListen = false;

    int listenOn(const std::string& address, int port, std::string& error) override;
    int acceptOne(int listener) override;
    int receive(int connection, char* buffer, int max) override;
    int sendSome(int connection, const char* bytes, int length) override;
    void closeSocket(int handle) override;

private:
    struct Conn {
        std::string toServer, toClient;
        std::size_t window = static_cast<std::size_t>(-1);
        bool accepted = false, hungUp = false, closed = false, sendingClosed = false;
    };
    std::map<int, Conn> conns_;
    int listener_ = -1;
    int next_ = 100;
};

}  // namespace quorvel::test
