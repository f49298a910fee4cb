#include "app/sim/script.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/content/internal/json_file.h"

namespace sk {
namespace {

// Bigger files are refused unread: an hour of recorded steering is a few megabytes, and the
// parsed document takes some thirty times the file's size.
constexpr uintmax_t kMaxScriptBytes = 16u << 20;

// The keys each action reads besides "at" and "do": any other is a misspelling that would
// otherwise be ignored. An action not listed is an error when it runs.
struct ActionKeys {
    std::string_view action;
    std::array<std::string_view, 3> keys;
};
constexpr ActionKeys kActionKeys[] = {
    {"click", {"object"}},
    {"call", {"target", "method", "args"}},
    {"set", {"target", "field", "value"}},
    {"probe", {"target", "field"}},
    {"joystick", {"x", "y"}},
    {"pointer", {"x", "y"}},
    {"pointer_down", {"object"}},
    {"drag", {"object"}},
    {"quit", {}},
};

// The first key of `step` its action does not read; empty when there is none.
std::string UnknownKey(const std::string& action, const nlohmann::json& step) {
    for (const ActionKeys& a : kActionKeys) {
        if (a.action != action) {
            continue;
        }
        for (const auto& [key, value] : step.items()) {
            if (key != "at" && key != "do" &&
                std::find(a.keys.begin(), a.keys.end(), key) == a.keys.end()) {
                return key;
            }
        }
    }
    return {};
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& file, Script& script,
                 std::vector<std::string>& errors) {
    const size_t before = errors.size();
    auto fail = [&](const std::string& where, const std::string& what) {
        errors.push_back(file + ": " + (where.empty() ? "" : where + ": ") + what);
    };
    std::string problem, pointer;
    const std::optional<nlohmann::json> parsed = ParseJson(text, problem, &pointer);
    if (!parsed) {
        fail(pointer, pointer.empty() ? "not valid JSON: " + problem : problem);
        return false;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
        fail("", "expected an object with a list \"steps\"");
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "steps") {
            fail("/" + key, "unknown key \"" + key + "\" of a script");
        }
    }
    double last = 0;
    const nlohmann::json& steps = doc["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string where = "/steps/" + std::to_string(i);
        const nlohmann::json& s = steps[i];
        if (!s.is_object()) {
            fail(where, "expected an object");
            continue;
        }
        ScriptStep step;
        step.where = where;
        step.step = s;
        if (s.contains("at")) {
            if (!s["at"].is_number() || s["at"].get<double>() < 0) {
                fail(where + "/at", "expected a number of seconds >= 0");
                continue;
            }
            step.at = s["at"].get<double>();
        } else {
            step.at = last;  // no time: right after the step before
        }
        if (step.at < last) {
            fail(where + "/at", "steps must be in time order");
            continue;
        }
        if (!s.contains("do") || !s["do"].is_string()) {
            fail(where + "/do", "expected the action's name");
            continue;
        }
        step.action = s["do"].get<std::string>();
        if (const std::string key = UnknownKey(step.action, s); !key.empty()) {
            fail(where + "/" + key, "unknown key \"" + key + "\" of a " + step.action + " step");
            continue;
        }
        last = step.at;
        script.steps.push_back(std::move(step));
    }
    return errors.size() == before;
}

bool ReadScriptFile(const std::string& path, Script& script, std::ostream& err) {
    std::error_code ec;
    // A device or a pipe could be read for ever.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        err << path << ": is not a file\n";
        return false;
    }
    if (const uintmax_t size = std::filesystem::file_size(path, ec);
        !ec && size > kMaxScriptBytes) {
        err << path << ": is " << size << " bytes, more than the " << kMaxScriptBytes
            << " a script may have\n";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << path << ": cannot be read\n";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    if (!ParseScript(text.str(), path, script, problems)) {
        for (const std::string& p : problems) {
            err << p << '\n';
        }
        return false;
    }
    return true;
}

}  // namespace sk
