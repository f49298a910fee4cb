/*
 * Turns one JSON condition into an AnimatorCondition that holds a parameter index, an operator
 * and, for numbers, a threshold. ReadCondition finds the parameter in the graph, and its declared
 * type picks which keys are allowed and whether ReadBoolTest or ReadComparison finishes the work.
 * The graph's parameters must therefore be complete before the first call.
 */
#include "engine/anim/internal/condition_reader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sk::anim_json {
namespace {

constexpr std::array<std::pair<std::string_view, ConditionOp>, 6> kOps{{
    {">", ConditionOp::Greater},
    {"<", ConditionOp::Less},
    {">=", ConditionOp::GreaterOrEqual},
    {"<=", ConditionOp::LessOrEqual},
    {"==", ConditionOp::Equal},
    {"!=", ConditionOp::NotEqual},
}};

std::optional<AnimatorCondition> ReadBoolTest(JsonReader& in, const Json& c, const std::string& at,
                                              AnimatorCondition condition) {
    if (c.contains("op")) {
        in.Fail(Child(at, "op"), "a bool condition takes only \"value\": true or false");
        return std::nullopt;
    }
    if (!c.contains("value")) {
        in.Fail(Child(at, "value"), "missing (true or false)");
        return std::nullopt;
    }
    const std::optional<bool> value = in.Bool(c, "value", at);
    if (!value) {
        return std::nullopt;
    }
    // The wanted value goes into the operator, so the threshold stays unused for a bool.
    condition.op = *value ? ConditionOp::IsTrue : ConditionOp::IsFalse;
    return condition;
}

std::optional<AnimatorCondition> ReadComparison(JsonReader& in, const Json& c,
                                                const std::string& at, bool isFloat,
                                                AnimatorCondition condition) {
    const std::optional<std::string> op = in.String(c, "op", at, true);
    auto known =
        std::find_if(kOps.begin(), kOps.end(), [&](const auto& o) { return op && o.first == *op; });
    // A missing operator also ends here with ok false, but String has already reported it. Reading
    // goes on to the value, so a bad operator and a bad value are both reported in one load.
    bool ok = known != kOps.end();
    if (op && !ok) {
        in.Fail(Child(at, "op"), "expected >, <, >=, <=, == or !=, got \"" + *op + "\"");
    } else if (ok && isFloat &&
               (known->second == ConditionOp::Equal || known->second == ConditionOp::NotEqual)) {
        // Float parameters drift; equality would fire by luck.
        in.Fail(Child(at, "op"), "a float compares with >, <, >= or <=, never " + *op);
        ok = false;
    }
    // Checked here because Int and Number treat an absent member as optional and would return
    // nullopt without an error.
    if (!c.contains("value")) {
        in.Fail(Child(at, "value"), "missing");
        return std::nullopt;
    }
    // A float parameter accepts 5 as well as 5.5, but an int parameter refuses 5.0.
    if (isFloat) {
        const std::optional<float> value = in.Number(c, "value", at);
        ok = ok && value;
        condition.threshold.f = value.value_or(0.f);
    } else {
        const std::optional<int32_t> value = in.Int(c, "value", at);
        ok = ok && value;
        condition.threshold.i = value.value_or(0);
    }
    if (!ok) {
        return std::nullopt;
    }
    // `known` may be dereferenced only because ok rules out the end iterator. For "op": ">" and
    // "value": 0 on an int, the result is Greater with threshold.i 0.
    condition.op = known->second;
    return condition;
}

}  // namespace

std::optional<AnimatorCondition> ReadCondition(JsonReader& in, const AnimatorGraph& graph,
                                               const std::vector<std::string>& broken,
                                               const Json& c, const std::string& at) {
    if (!in.Object(c, at, {"param", "op", "value"})) {
        return std::nullopt;
    }
    const std::optional<std::string> name = in.String(c, "param", at, true);
    if (!name) {
        return std::nullopt;
    }
    const int id = graph.FindParameter(*name);
    if (id < 0) {
        if (std::find(broken.begin(), broken.end(), *name) == broken.end()) {
            in.Fail(Child(at, "param"), "no parameter named \"" + *name + "\"");
        }
        return std::nullopt;
    }
    // TriggerSet is final for a trigger; the bool and number readers overwrite it before they
    // return a condition.
    AnimatorCondition condition{id, ConditionOp::TriggerSet, {}};
    switch (graph.parameters[static_cast<size_t>(id)].type) {
        case ParamType::Bool:
            return ReadBoolTest(in, c, at, condition);
        case ParamType::Trigger:
            if (c.contains("op") || c.contains("value")) {
                in.Fail(at, "a trigger condition takes no \"op\" or \"value\"");
                return std::nullopt;
            }
            return condition;
        case ParamType::Int:
            return ReadComparison(in, c, at, false, condition);
        case ParamType::Float:
            return ReadComparison(in, c, at, true, condition);
    }
    return std::nullopt;
}

}  // namespace sk::anim_json
