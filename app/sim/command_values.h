// Number options of the command line, read by us rather than by the parser's own conversion:
// a bad value gets one short line that says what was expected and quotes what was given
// (escaped), never a range with hundreds of digits, and "abc" is called not a number.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

namespace sk {

// Seconds above zero that fit a float ("--seconds: expected a number of seconds above 0, got
// "abc"").
CLI::Option* AddSecondsOption(CLI::App& app, const std::string& name, float& value,
                              const std::string& description);
// A whole number from 1 up to int's largest.
CLI::Option* AddCountOption(CLI::App& app, const std::string& name, int& value,
                            const std::string& description);
// A whole number from 0 to 2^64 - 1.
CLI::Option* AddSeedOption(CLI::App& app, const std::string& name, std::optional<uint64_t>& value,
                           const std::string& description);

// The readers behind them: the value, or nullopt with the expectation in `problem`.
std::optional<float> ReadSeconds(const std::string& text, std::string* problem);
std::optional<int> ReadCount(const std::string& text, std::string* problem);
std::optional<uint64_t> ReadSeed(const std::string& text, std::string* problem);

}  // namespace sk
