// A simulator script: {"steps": [{"at": seconds, "do": ACTION, ...}]}. Steps run in order, each
// at the first frame whose game time reaches its `at`. docs/sim.md describes the format.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace sk {

struct ScriptStep {
    double at = 0;
    std::string action;
    nlohmann::json step;  // the whole step, for the action's own fields
    std::string where;    // "/steps/3", for messages
};

struct Script {
    std::vector<ScriptStep> steps;
};

// Checks the shape (an object with a list of steps, each with a number `at` and a string `do`,
// in non-decreasing time). What an action names is checked when it runs. Returns false with
// the reasons in `errors` ("file: /steps/2/at: expected a number").
bool ParseScript(const std::string& text, const std::string& file, Script& script,
                 std::vector<std::string>& errors);

// Reads and parses a script file; false with every reason on `err`.
bool ReadScriptFile(const std::string& path, Script& script, std::ostream& err);

}  // namespace sk
