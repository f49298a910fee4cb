#include "app/sim/script.h"

#include <fstream>
#include <sstream>

#include "engine/core/text.h"

namespace sk {

bool ParseScript(const std::string& text, const std::string& file, Script& script,
                 std::vector<std::string>& errors) {
    const size_t before = errors.size();
    auto fail = [&](const std::string& where, const std::string& what) {
        errors.push_back(file + ": " + (where.empty() ? "" : where + ": ") + what);
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() quotes the bytes last read, which may be anything: escaped.
        std::string what = e.what();
        const size_t close = what.find("] ");
        fail("", "not valid JSON: " +
                     EscapedText(close == std::string::npos ? what : what.substr(close + 2)));
        return false;
    }
    if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array()) {
        fail("", "expected an object with a list \"steps\"");
        return false;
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
        last = step.at;
        script.steps.push_back(std::move(step));
    }
    return errors.size() == before;
}

bool ReadScriptFile(const std::string& path, Script& script, std::ostream& err) {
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
