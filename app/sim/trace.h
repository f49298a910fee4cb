// The simulator's trace: one JSON object per line, each with the game time "t", the "frame"
// number and the "event" name, then the event's own fields.
//
// Each line reaches the stream's file whole, in one write, before Write returns: a run killed at
// any moment leaves every line it reported, and at most a part of the one being written.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

namespace sk {

class Trace {
  public:
    explicit Trace(std::ostream* out) : out_(out) {}  // null: records nothing

    bool enabled() const { return out_ != nullptr; }
    void Write(std::string_view event,
               nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  private:
    std::ostream* out_;
};

}  // namespace sk
