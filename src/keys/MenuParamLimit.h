// How long a typed menu parameter may grow: "EX", the six-digit menu number, the
// parameter and the ";" must fit in one command text.
#pragma once

#include "core/App.h"

namespace quorvel {

inline constexpr std::size_t kMenuParamMax = Text::capacity - 9;

inline bool menuParamFull(const App& app) {
    return app.menuParam.size() >= kMenuParamMax;
}

}  // namespace quorvel
