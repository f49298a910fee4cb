/*
 * Runs a JSON text through the nlohmann SAX parser without building a document, keeping only the
 * chain of containers that are open at the moment. Each event updates that chain, and a parse
 * error freezes it, because its handler returns false and so ends the parse. What is left is then
 * spelled as a JSON pointer. After a complete parse every container has been popped again, so the
 * result is an empty string.
 */
#include "engine/content/internal/json_stop_pointer.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace sk {
namespace {

using Json = nlohmann::json;

// Follows the path to the value being read; stops at the first error.
class PathTracker final : public nlohmann::json_sax<Json> {
  public:
    std::string Pointer() const {
        std::string out;
        for (const Level& l : levels_) {
            // An object that failed before its first key adds nothing, so the pointer then names
            // the object itself.
            if (l.inObject && l.key) {
                out += '/';
                out += Escaped(*l.key);
            } else if (!l.inObject && l.index > 0) {
                out += '/';
                // `index` counts the elements begun, so the current one is index - 1: in [1, 2,
                // 1e400] two values and the error make 3, which gives "/2".
                out += std::to_string(l.index - 1);
            }
        }
        return out;
    }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        // The new container is itself an element of the one around it, so it must be counted
        // before its own level is pushed.
        Value();
        levels_.push_back({true, {}, 0});
        return true;
    }
    bool key(string_t& k) override {
        levels_.back().key = k;
        return true;
    }
    bool end_object() override { return End(); }
    bool start_array(std::size_t) override {
        Value();
        levels_.push_back({false, {}, 0});
        return true;
    }
    bool end_array() override { return End(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override {
        // The value that failed is the next element of an array.
        if (!levels_.empty() && !levels_.back().inObject) {
            ++levels_.back().index;
        }
        return false;
    }

  private:
    struct Level {
        bool inObject;
        std::optional<std::string> key;
        size_t index;  // elements of an array begun so far
    };

    static std::string Escaped(const std::string& key) {
        std::string out;
        for (char c : key) {
            // Escaping keeps a key to one pointer step: "a/b" becomes "a~1b" and "a~b" becomes
            // "a~0b".
            if (c == '~' || c == '/') {
                out += '~';
                out += c == '~' ? '0' : '1';
            } else {
                out += c;
            }
        }
        return out;
    }

    // An array's element begins; an object's key was set by key().
    bool Value() {
        if (!levels_.empty() && !levels_.back().inObject) {
            ++levels_.back().index;
        }
        return true;
    }
    bool End() {
        levels_.pop_back();
        return true;
    }

    std::vector<Level> levels_;
};

}  // namespace

std::string JsonStopPointer(std::string_view text) {
    PathTracker tracker;
    // The two flags make text after the value an error and let comments pass. The returned success
    // flag is not needed, since the tracker's levels already tell where parsing ended.
    Json::sax_parse(text, &tracker, Json::input_format_t::json, true, true);
    return tracker.Pointer();
}

}  // namespace sk
