// Splits the incoming byte stream at ";" into command texts.
#include "CommandFramer.h"

namespace ftxsim {

std::vector<std::string> CommandFramer::feed(const std::string& bytes) {
    std::vector<std::string> commands;
    for (char c : bytes) {
        if (c == ';') {
            // An overlong text keeps a mark that no valid command can carry.
            commands.push_back(overflowed_ ? "\x01" + buffer_ : buffer_);
            buffer_.clear();
            overflowed_ = false;
        } else if (c == '\r' || c == '\n') {
            // Line endings from a terminal typed at the port are not part of any command.
        } else if (buffer_.size() < kMaxCommand) {
            buffer_ += c;
        } else {
            overflowed_ = true;
        }
    }
    return commands;
}

}  // namespace ftxsim
