// Frequencies below 1 MHz in the radio's replies, which the program never handles.
#include "link/ReplyNoise.h"

#include "core/Text.h"

namespace quorvel {

std::string raiseBelowOneMegahertz(const std::string& reply) {
    if (left(reply, 1) == "F" && mid(reply, 3, 3) == "000") return left(reply, 2) + "001000000";
    return reply;
}

}  // namespace quorvel
