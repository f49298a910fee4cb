/*
 * Reads typed values out of JSON and records each mismatch as an error with a JSON pointer. The
 * readers for keyed members go through Member, which reports an absent key only if it is required,
 * and then check the type; Int and Number leave that to IntValue and NumberValue, which also serve
 * values already at hand. A failed read gives nullopt or an empty array, so callers can carry on
 * and collect further errors.
 */
#include "engine/anim/internal/json_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk::anim_json {

std::string Child(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        // Escaping character by character keeps an added ~ from being escaped again: the key a/b~c
        // becomes a~1b~0c.
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Child(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

void JsonReader::Fail(std::string pointer, std::string message) {
    errors_.push_back({file_, std::move(pointer), std::move(message)});
}

bool JsonReader::Object(const Json& value, const std::string& at,
                        std::initializer_list<std::string_view> known) {
    if (!value.is_object()) {
        Fail(at, "expected an object, got " + Got(value));
        return false;
    }
    // Unknown keys are reported but do not make the result false, so the caller still reads the
    // known ones.
    for (const auto& [key, member] : value.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fail(Child(at, key), "unknown key \"" + key + "\"");
        }
    }
    return true;
}

const Json* JsonReader::Member(const Json& object, std::string_view key, const std::string& at,
                               bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) {
            Fail(Child(at, key), "missing");
        }
        return nullptr;
    }
    return &*it;
}

const Json* JsonReader::Array(const Json& object, std::string_view key, const std::string& at) {
    // Static, because callers keep the returned pointer after this function ends.
    static const Json empty = Json::array();
    const Json* value = Member(object, key, at, false);
    if (!value) {
        return &empty;
    }
    if (!value->is_array()) {
        Fail(Child(at, key), "expected an array, got " + Got(*value));
        return &empty;
    }
    return value;
}

std::optional<std::string> JsonReader::String(const Json& object, std::string_view key,
                                              const std::string& at, bool required) {
    const Json* value = Member(object, key, at, required);
    if (!value) {
        return std::nullopt;
    }
    // The type test must come first, since get_ref throws on a value that is not a string.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        Fail(Child(at, key), "expected a non-empty string, got " + Got(*value));
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<bool> JsonReader::Bool(const Json& object, std::string_view key,
                                     const std::string& at) {
    const Json* value = Member(object, key, at, false);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        Fail(Child(at, key), "expected true or false, got " + Got(*value));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<int32_t> JsonReader::Int(const Json& object, std::string_view key,
                                       const std::string& at) {
    const Json* value = Member(object, key, at, false);
    return value ? IntValue(*value, Child(at, key)) : std::nullopt;
}

std::optional<float> JsonReader::Number(const Json& object, std::string_view key,
                                        const std::string& at, bool required) {
    const Json* value = Member(object, key, at, required);
    return value ? NumberValue(*value, Child(at, key)) : std::nullopt;
}

std::optional<int32_t> JsonReader::IntValue(const Json& value, const std::string& at) {
    using Limits = std::numeric_limits<int32_t>;
    // Unsigned values are compared as uint64_t, because 18446744073709551615 read as int64_t would
    // turn into -1 and pass. So 2147483647 fits and 2147483648 does not, and a number written as
    // 5.0 is refused because it is not stored as an integer.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(Limits::max())
                          : value.is_number_integer() && value.get<int64_t>() >= Limits::min() &&
                                value.get<int64_t>() <= Limits::max();
    if (!fits) {
        Fail(at, "expected a 32-bit integer, got " + Got(value));
        return std::nullopt;
    }
    return static_cast<int32_t>(value.get<int64_t>());
}

std::optional<float> JsonReader::NumberValue(const Json& value, const std::string& at) {
    // The range is tested as a double, before narrowing: 1e39 is above the largest float, about
    // 3.4e38, and converting it would be undefined. Integers count as numbers here.
    if (!value.is_number() || std::abs(value.get<double>()) > std::numeric_limits<float>::max()) {
        Fail(at, "expected a number, got " + Got(value));
        return std::nullopt;
    }
    return static_cast<float>(value.get<double>());
}

}  // namespace sk::anim_json
