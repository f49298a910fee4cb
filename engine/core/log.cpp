/*
 * Writes each message as one stderr line, such as "[info] ready", while a process-wide flag is on.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace sk {
namespace {

bool& EnabledFlag() {
    static bool enabled = true;
    return enabled;
}

void Write(std::string_view level, std::string_view message) {
    if (!EnabledFlag()) {
        return;
    }
    // A string_view need not end in a zero byte, so %.*s gets each length, as the int it requires.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(level.size()), level.data(),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    EnabledFlag() = enabled;
}

bool Log::Enabled() {
    return EnabledFlag();
}

void Log::Info(std::string_view message) {
    Write("info", message);
}

void Log::Warning(std::string_view message) {
    Write("warning", message);
}

}  // namespace sk
