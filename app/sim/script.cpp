#include "app/sim/script.h"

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
        fail("", std::string("not valid JSON: ") + e.what());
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

}  // namespace sk
