// The logging switch: messages go to stderr while enabled (the default); the game switches it
// off at start-up.
#pragma once

#include <string_view>

namespace sk {

class Log {
  public:
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
};

}  // namespace sk
