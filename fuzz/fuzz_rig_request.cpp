// Arbitrary bytes from network rig-control clients: split into chunks for two clients,
// read by the server, parsed, answered locally or sent to the scripted radio on query
// ticks. Also checks that every parsed request formats to an answer that ends its line.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "keys/WindowHandler.h"
#include "rigserver/RigProtocol.h"
#include "rigserver/RigServer.h"
#include "support/FakeNetSockets.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The parser alone, line by line.
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const rig::Request request =
            rig::parseRequest(std::string_view(bytes).substr(start, end - start));
        const std::string answer = rig::formatAnswer(request, request.parseStatus, {});
        if (!answer.empty() && answer.back() != '\n') __builtin_trap();
        start = end + 1;
    }

    fuzz::enterScratchFolder();
    test::TestApp t;
    fuzz::bringUp(t);
    test::FakeNetSockets sockets;
    RigServer server(sockets);
    std::string error;
    server.start("127.0.0.1", 4532, error);
    t.app.rigServer = &server;
    const int clients[2] = {sockets.connect(), sockets.connect()};
    // Each chunk: a byte choosing the client and its length, then the bytes; a tick after
    // each.
    size_t at = 0;
    while (at < size) {
        const uint8_t head = data[at++];
        size_t length = head % 64;
        if (length > size - at) length = size - at;
        sockets.clientSends(clients[head >> 7],
                            std::string(reinterpret_cast<const char*>(data + at), length));
        at += length;
        handleWindowMessage(t.app, msg::kTimer, 1);
        sockets.clientReads(clients[0]);
        if (head & 0x40) sockets.clientReads(clients[1]);
    }
    for (int i = 0; i < 8; ++i) handleWindowMessage(t.app, msg::kTimer, 1);
    t.app.rigServer = nullptr;
    return 0;
}
