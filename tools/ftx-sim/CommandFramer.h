// Assembles CAT commands from the bytes of the serial line: a command may arrive in
// pieces, several may arrive in one write.
#pragma once

#include <string>
#include <vector>

namespace ftxsim {

class CommandFramer {
public:
    // Longest text kept while waiting for ";"; anything longer is no command of this
    // radio, so the excess is dropped and the whole is refused once its ";" arrives.
    static constexpr std::size_t kMaxCommand = 64;

    // Adds received bytes; returns the commands they complete, without their ";", in order.
    std::vector<std::string> feed(const std::string& bytes);

    const std::string& pending() const { return buffer_; }

private:
    std::string buffer_;
    bool overflowed_ = false;
};

}  // namespace ftxsim
