// Cleaning the radio's replies of line noise and of frequencies below 1 MHz.
#include "link/ReplyNoise.h"

#include "core/Text.h"

namespace quorvel {

namespace {

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

std::string dropLeadingNoise(const std::string& reply) {
    for (std::size_t i = 0; i + 1 < reply.size(); ++i) {
        if (isCapital(reply[i]) && isCapital(reply[i + 1])) return reply.substr(i);
    }
    return reply;
}

std::string raiseBelowOneMegahertz(const std::string& reply) {
    if (left(reply, 1) == "F" && mid(reply, 3, 3) == "000") return left(reply, 2) + "001000000";
    return reply;
}

}  // namespace quorvel
