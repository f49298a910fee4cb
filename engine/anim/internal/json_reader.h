// Checked reads of a JSON document for the graph loader: each wrong key or value adds one
// ContentError (file, JSON pointer, what was wrong) and reads as absent, so a load reports
// every problem of a file at once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/content/internal/field_codec.h"

namespace sk::anim_json {

// "/states/3" + "name" -> "/states/3/name", escaped as a JSON pointer.
std::string Child(const std::string& pointer, std::string_view key);
std::string Child(const std::string& pointer, size_t index);

class JsonReader {
  public:
    JsonReader(std::string file, ContentErrors& errors)
        : file_(std::move(file)), errors_(errors), start_(errors.size()) {}

    void Fail(std::string pointer, std::string message);
    // Problems reported since this reader began, by it or by others sharing its error list.
    size_t failures() const { return errors_.size() - start_; }

    // True when `value` is an object; every key outside `known` is reported.
    bool Object(const Json& value, const std::string& at,
                std::initializer_list<std::string_view> known);
    // The member as an array; absent reads as empty.
    const Json* Array(const Json& object, std::string_view key, const std::string& at);

    // Members of `object`: nullopt when absent (an error as well if `required`) or of the
    // wrong type.
    std::optional<std::string> String(const Json& object, std::string_view key,
                                      const std::string& at, bool required);
    std::optional<bool> Bool(const Json& object, std::string_view key, const std::string& at);
    std::optional<int32_t> Int(const Json& object, std::string_view key, const std::string& at);
    std::optional<float> Number(const Json& object, std::string_view key, const std::string& at,
                                bool required = false);
    // The value itself, found at `at`.
    std::optional<int32_t> IntValue(const Json& value, const std::string& at);
    std::optional<float> NumberValue(const Json& value, const std::string& at);

  private:
    const Json* Member(const Json& object, std::string_view key, const std::string& at,
                       bool required);

    std::string file_;
    ContentErrors& errors_;
    size_t start_;
};

}  // namespace sk::anim_json
