// The client side of the rig server's sockets, played by a test.
#include "support/FakeNetSockets.h"

#include <algorithm>

namespace quorvel::test {

int FakeNetSockets::connect() {
    const int handle = next_++;
    // operator[] creates an empty, not yet accepted connection that acceptOne can hand out;
    // handles start at 100, apart from the listener's 3.
    conns_[handle];
    return handle;
}

std::string FakeNetSockets::clientReads(int handle) {
    std::string bytes;
    // The swap empties the queue, so each read gives only what was written since the previous
    // read.
    bytes.swap(conns_[handle].toClient);
    return bytes;
}

bool FakeNetSockets::isClosed(int handle) const {
    auto it = conns_.find(handle);
    // find, unlike operator[], adds no entry; an unknown handle counts as not closed.
    return it != conns_.end() && it->second.closed;
}

int FakeNetSockets::listenOn(const std::string& address, int port, std::string& error) {
    if (refuseListen) {
        error = "Address already in use";
        return -1;
    }
    listenAddress = address;
    listenPort = port;
    listener_ = 3;
    return listener_;
}

int FakeNetSockets::acceptOne(int listener) {
    // acceptOne gives -1 for any handle but the listener's; otherwise it accepts one connection
    // per call in ascending handle order, which is connect order.
    if (listener != listener_) return -1;
    for (auto& [handle, conn] : conns_) {
        if (!conn.accepted) {
            conn.accepted = true;
            return handle;
        }
    }
    return -1;
}

int FakeNetSockets::receive(int connection, char* buffer, int max) {
    Conn& conn = conns_[connection];
    if (conn.closed) return -1;
    // Queued bytes are delivered first; once empty, 0 means nothing yet and -1 means the client
    // hung up or closed its sending side.
    if (conn.toServer.empty()) return conn.hungUp || conn.sendingClosed ? -1 : 0;
    const std::size_t n = std::min(conn.toServer.size(), static_cast<std::size_t>(max));
    std::copy_n(conn.toServer.data(), n, buffer);
    conn.toServer.erase(0, n);
    return static_cast<int>(n);
}

int FakeNetSockets::sendSome(int connection, const char* bytes, int length) {
    Conn& conn = conns_[connection];
    if (conn.closed || conn.hungUp) return -1;
    // The room is the window less the unread bytes: a window of 10 with 7 unread takes 3 of a
    // 5-byte send and returns 3. The default window is the largest size_t.
    const std::size_t room =
        conn.window > conn.toClient.size() ? conn.window - conn.toClient.size() : 0;
    const std::size_t n = std::min(room, static_cast<std::size_t>(length));
    conn.toClient.append(bytes, n);
    return static_cast<int>(n);
}

void FakeNetSockets::closeSocket(int handle) {
    // Closing the listener only stops listening; its connections keep their state.
    if (handle == listener_) {
        listener_ = -1;
        return;
    }
    conns_[handle].closed = true;
}

}  // namespace quorvel::test
