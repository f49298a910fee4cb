/*
 * Reads numbers from option text in two layers. The Read functions convert and check a text, and
 * the Add functions register an option whose callback runs the matching reader and either stores
 * the value or throws the reader's message as a CLI error. The readers do not depend on the parser
 * and can be called alone.
 */
#include "app/sim/command_values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/text.h"

namespace sk {
namespace {

std::string Given(const std::string& text) {
    return "got \"" + EscapedText(text) + "\"";
}

// The whole text as one number of type T; false when anything is left over or it does not fit.
template <typename T>
bool Whole(const std::string& text, T& value, std::errc& error) {
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    error = ec;
    // Both tests are needed: "12abc" converts without an error but stops at the "a". In that case
    // `error` still says success, which lets callers tell leftovers from a number out of range.
    return ec == std::errc() && stop == end;
}

// Chooses between two messages after a refusal: "2.5" or "-3" as a count is a number and gets the
// allowed range, while "abc" is told that a number was expected.
bool LooksNumeric(const std::string& text) {
    double ignored = 0;
    std::errc ec{};
    return Whole(text, ignored, ec) || ec == std::errc::result_out_of_range;
}

template <typename T>
CLI::Option* AddRead(CLI::App& app, const std::string& name, const std::string& description,
                     std::optional<T> (*read)(const std::string&, std::string*),
                     std::function<void(T)> store) {
    return app.add_option_function<std::string>(
        name,
        [name, read, store](const std::string& text) {
            std::string problem;
            const std::optional<T> value = read(text, &problem);
            if (!value) {
                // The throw leaves before `store`, so a refused text does not change the option's
                // variable.
                throw CLI::ValidationError(name, problem);
            }
            store(*value);
        },
        description);
}

}  // namespace

std::optional<float> ReadSeconds(const std::string& text, std::string* problem) {
    double value = 0;
    std::errc ec{};
    const bool read = Whole(text, value, ec);
    // The limit is checked on the double, before narrowing: 1e39 is a valid double but too large
    // for a float. from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (read && std::isfinite(value) && value > 0 && value <= std::numeric_limits<float>::max()) {
        return static_cast<float>(value);
    }
    *problem = (read || ec == std::errc::result_out_of_range
                    ? "expected a number of seconds above 0 and below 3.4e38, "
                    : "expected a number of seconds, ") +
               Given(text);
    return std::nullopt;
}

std::optional<int> ReadCount(const std::string& text, std::string* problem) {
    int value = 0;
    std::errc ec{};
    // 2147483648 fails inside Whole because it does not fit an int, 0 fails the lower bound, and
    // both get the range message.
    if (Whole(text, value, ec) && value >= 1) {
        return value;
    }
    *problem = (LooksNumeric(text) ? "expected a whole number from 1 to 2147483647, "
                                   : "expected a whole number, ") +
               Given(text);
    return std::nullopt;
}

std::optional<uint64_t> ReadSeed(const std::string& text, std::string* problem) {
    uint64_t value = 0;
    std::errc ec{};
    // from_chars takes no sign for unsigned types: "-5" is refused, not wrapped round.
    if (Whole(text, value, ec)) {
        return value;
    }
    *problem = (LooksNumeric(text) ? "expected a whole number from 0 to 18446744073709551615, "
                                   : "expected a whole number, ") +
               Given(text);
    return std::nullopt;
}

CLI::Option* AddSecondsOption(CLI::App& app, const std::string& name, float& value,
                              const std::string& description) {
    // The callback keeps a reference to `value`, so the variable must live until parsing is over.
    return AddRead<float>(app, name, description, &ReadSeconds, [&value](float v) { value = v; });
}

CLI::Option* AddCountOption(CLI::App& app, const std::string& name, int& value,
                            const std::string& description) {
    return AddRead<int>(app, name, description, &ReadCount, [&value](int v) { value = v; });
}

CLI::Option* AddSeedOption(CLI::App& app, const std::string& name, std::optional<uint64_t>& value,
                           const std::string& description) {
    return AddRead<uint64_t>(app, name, description, &ReadSeed,
                             [&value](uint64_t v) { value = v; });
}

}  // namespace sk
