// A check for sequences of commands or clips: the wanted items appear in this order, other
// items allowed in between; a failure names the first item missing and lists all.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::test {

inline ::testing::AssertionResult inOrder(const std::vector<std::string>& all,
                                          const std::vector<std::string>& wanted) {
    std::size_t next = 0;
    for (const std::string& item : all) {
        if (next < wanted.size() && item == wanted[next]) ++next;
    }
    if (next == wanted.size()) return ::testing::AssertionSuccess();
    std::string got;
    for (const std::string& item : all) got += " [" + item + "]";
    return ::testing::AssertionFailure()
           << "missing [" << wanted[next] << "] (in order) among" << got;
}

}  // namespace quorvel::test
