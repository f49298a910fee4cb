/*
 * Turns the parsed JSON of a state graph into an AnimatorGraph, or into nullopt when a check
 * failed. LoadAnimatorGraph makes a GraphReader, whose Read goes through parameters, states, entry
 * and transitions in that order, because names in later sections are looked up in what the earlier
 * ones stored. A failed check adds to the shared error list and reading goes on where it can; the
 * count of new errors decides at the end whether the graph is returned. The overload without a
 * context passes a StandaloneContext, which refuses references to anything outside the graph.
 */
#include "engine/anim/internal/animator_graph_loader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/anim/internal/condition_reader.h"
#include "engine/anim/internal/json_reader.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/content/internal/field_codec.h"

namespace sk {
namespace {

using anim_json::Child;
using anim_json::JsonReader;
using anim_json::ReadCondition;

// Reserved: ReadState refuses it as a name, and StateNamed accepts it only where allowAny is set.
constexpr std::string_view kAny = "*";

// Type names as a graph file spells them. The error text in ReadParameter repeats them by hand,
// and its switch and the one in ReadCondition need a case for each type, so extend them together.
constexpr std::array<std::pair<std::string_view, ParamType>, 4> kParamTypes{{
    {"bool", ParamType::Bool},
    {"trigger", ParamType::Trigger},
    {"int", ParamType::Int},
    {"float", ParamType::Float},
}};

// Behaviour fields read without the content at hand: nothing outside the graph file to name.
class StandaloneContext final : public DecodeContext {
  public:
    bool FindLocal(std::string_view, std::string_view, RefTarget,
                   const std::function<bool(Object*)>&, std::string_view, LocalTarget&, Object*&,
                   std::string& error) override {
        error = "a state graph has no objects to refer to";
        return false;
    }
    ObjectTemplate* FindTemplate(std::string_view, std::string& error) override {
        error = kAlone;
        return nullptr;
    }
    Asset* FindAsset(std::string_view, std::string& error) override {
        error = kAlone;
        return nullptr;
    }
    int LayerNamed(std::string_view) const override { return -1; }
    std::string ProbeFile(std::string_view) const override { return kAlone; }

  private:
    static constexpr const char* kAlone = "this graph is read without the game's content";
};

// Good for one Read: graph_ and broken_ fill up as sections are read, and a successful Read moves
// graph_ out.
class GraphReader {
  public:
    GraphReader(const std::string& file, ContentErrors& errors, DecodeContext& context)
        : in_(file, errors), file_(file), errors_(errors), context_(context) {}

    std::optional<AnimatorGraph> Read(const Json& root) {
        if (!in_.Object(root, "", {"parameters", "entry", "states", "transitions"})) {
            return std::nullopt;
        }
        // Array gives an empty array, never null, for an absent or mistyped member, so the
        // dereference holds and the loop does not run.
        const Json& params = *in_.Array(root, "parameters", "");
        for (size_t i = 0; i < params.size(); ++i) {
            ReadParameter(params[i], Child("/parameters", i));
        }
        const Json& states = *in_.Array(root, "states", "");
        for (size_t i = 0; i < states.size(); ++i) {
            ReadState(states[i], i);
        }
        // The entry lookup searches graph_.states, so it has to follow the loop above. With no
        // states listed it is skipped, as it could only add a second error.
        if (states.empty()) {
            in_.Fail("/states", "a graph needs at least one state");
        } else if (const int entry = StateNamed(root, "entry", "", false); entry >= 0) {
            graph_.entry = entry;
        }
        const Json& transitions = *in_.Array(root, "transitions", "");
        for (size_t i = 0; i < transitions.size(); ++i) {
            ReadTransition(transitions[i], Child("/transitions", i));
        }
        // Counts only errors added since in_ was constructed: if the list arrived with 3 errors
        // from elsewhere and this graph adds none, 3 - 3 = 0 and the graph is returned. Decoder is
        // given the same list, so its errors count too.
        if (in_.failures()) {
            return std::nullopt;
        }
        return std::move(graph_);
    }

  private:
    void ReadParameter(const Json& p, const std::string& at) {
        if (!in_.Object(p, at, {"name", "type", "default"})) {
            return;
        }
        const std::optional<std::string> name = in_.String(p, "name", at, true);
        const std::optional<std::string> typeName = in_.String(p, "type", at, true);
        if (!name) {
            return;
        }
        // A name in broken_ counts as taken, so a second definition is a duplicate even when the
        // first had a bad type and never reached graph_.
        if (graph_.FindParameter(*name) >= 0 || IsBroken(*name)) {
            in_.Fail(Child(at, "name"), "a parameter named \"" + *name + "\" already exists");
            return;
        }
        // A missing type matches no entry and takes the branch below, which adds no message
        // because String has already reported it.
        auto type = std::find_if(kParamTypes.begin(), kParamTypes.end(),
                                 [&](const auto& t) { return typeName && t.first == *typeName; });
        if (type == kParamTypes.end()) {
            if (typeName) {
                in_.Fail(Child(at, "type"),
                         "expected \"bool\", \"trigger\", \"int\" or \"float\", got \"" +
                             *typeName + "\"");
            }
            // Conditions that test it are not worth a second error each.
            broken_.push_back(*name);
            return;
        }
        AnimatorParameter parameter{*name, type->second, {}};
        // The type decides which member of initial is written: i for bool (0 or 1) and int, f for
        // float. After a wrong default the fallback still lets the parameter be stored, so
        // conditions can find it.
        switch (parameter.type) {
            case ParamType::Bool:
                parameter.initial.i = in_.Bool(p, "default", at).value_or(false) ? 1 : 0;
                break;
            case ParamType::Trigger:
                if (p.contains("default")) {
                    in_.Fail(Child(at, "default"), "a trigger always starts clear");
                }
                break;
            case ParamType::Int:
                parameter.initial.i = in_.Int(p, "default", at).value_or(0);
                break;
            case ParamType::Float:
                parameter.initial.f = in_.Number(p, "default", at).value_or(0.f);
                break;
        }
        graph_.parameters.push_back(std::move(parameter));
    }

    void ReadState(const Json& s, size_t index) {
        const std::string at = Child("/states", index);
        if (!in_.Object(s, at, {"name", "length", "loop", "events", "behaviours"})) {
            return;
        }
        const std::optional<std::string> name = in_.String(s, "name", at, true);
        AnimatorState state;
        // An absent length keeps the default of AnimatorState. The test sees the value after
        // narrowing, so a positive number too small for a float is refused as 0.
        if (std::optional<float> length = in_.Number(s, "length", at)) {
            if (*length > 0) {
                state.length = *length;
            } else {
                in_.Fail(Child(at, "length"),
                         "expected a clip length in seconds above 0, got " + Got(s["length"]));
            }
        }
        state.loop = in_.Bool(s, "loop", at).value_or(false);
        const Json& events = *in_.Array(s, "events", at);
        for (size_t i = 0; i < events.size(); ++i) {
            ReadEvent(events[i], Child(Child(at, "events"), i), state);
        }
        // Stable: events at the same time fire in file order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        const Json& behaviours = *in_.Array(s, "behaviours", at);
        for (size_t i = 0; i < behaviours.size(); ++i) {
            ReadBehaviour(behaviours[i], index, i, state);
        }
        // Added even when its body had errors: transitions to it then report nothing more.
        if (!name) {
            return;
        }
        if (*name == kAny) {
            in_.Fail(Child(at, "name"), "\"*\" stands for any state in transitions");
        } else if (graph_.FindState(*name) >= 0) {
            in_.Fail(Child(at, "name"), "a state named \"" + *name + "\" already exists");
        } else {
            state.name = *name;
            graph_.states.push_back(std::move(state));
        }
    }

    void ReadEvent(const Json& e, const std::string& at, AnimatorState& state) {
        if (!in_.Object(e, at, {"time", "method", "arg"})) {
            return;
        }
        ClipEvent event;
        const std::optional<float> time = in_.Number(e, "time", at, true);
        // Exactly 1 is allowed: in loop 0 it lies at 0 + 1 = 1.0, which a step over [0.9, 1.1)
        // passes. An event out of range may still be stored, but the error refuses the graph.
        if (time && (*time < 0 || *time > 1)) {
            in_.Fail(Child(at, "time"),
                     "expected a normalised time in [0, 1], got " + Got(e["time"]));
        }
        const std::optional<std::string> method = in_.String(e, "method", at, true);
        if (auto arg = e.find("arg"); arg != e.end()) {
            ReadArgument(*arg, Child(at, "arg"), event.arg);
        }
        std::optional<MethodId> id;
        if (method) {
            id = MethodTable::IdOf(*method);
            if (!id) {
                in_.Fail(Child(at, "method"),
                         "no component type has a method named \"" + *method + "\"");
            }
        }
        if (time && id) {
            event.time = *time;
            event.method = *id;
            state.events.push_back(std::move(event));
        }
    }

    void ReadArgument(const Json& arg, const std::string& at, MethodArg& out) {
        // The spelling in the file picks the alternative: 1 becomes an int and 1.0 a float.
        // Deliver converts an int for a float method but not the reverse, so 1.0 never reaches a
        // method that takes an int.
        if (arg.is_boolean()) {
            out = arg.get<bool>();
        } else if (arg.is_string()) {
            out = arg.get<std::string>();
        } else if (arg.is_number_integer()) {
            if (std::optional<int32_t> i = in_.IntValue(arg, at)) {
                out = static_cast<int>(*i);
            }
        } else if (arg.is_number_float()) {
            if (std::optional<float> f = in_.NumberValue(arg, at)) {
                out = *f;
            }
        } else {
            in_.Fail(at, "expected an int, float, string or bool argument, got " + Got(arg));
        }
    }

    // stateIndex is the position in the file and serves only error pointers; it can differ from
    // the index in graph_.states once a state has been left out.
    void ReadBehaviour(const Json& b, size_t stateIndex, size_t index, AnimatorState& state) {
        const std::string at = Child(Child(Child("/states", stateIndex), "behaviours"), index);
        if (!in_.Object(b, at, {"type", "fields"})) {
            return;
        }
        const std::optional<std::string> name = in_.String(b, "type", at, true);
        if (!name) {
            return;
        }
        const StateBehaviourType* type = StateBehaviourRegistry::Find(*name);
        if (!type) {
            in_.Fail(Child(at, "type"), "no state behaviour type named \"" + *name + "\"");
            return;
        }
        // Without "fields" the entry keeps a null prototype, while an empty "fields" object still
        // creates one.
        StateBehaviourEntry entry{*name, nullptr};
        if (auto fields = b.find("fields"); fields != b.end()) {
            std::unique_ptr<StateBehaviour> prototype = type->create();
            Decoder decoder(errors_, file_, context_);
            // Retraces the path in `at` and adds "fields", so that decoding errors can be placed
            // as precisely as the others: the second behaviour of the first state is at
            // /states/0/behaviours/1/fields.
            decoder.Enter("states");
            decoder.Enter(stateIndex);
            decoder.Enter("behaviours");
            decoder.Enter(index);
            decoder.Enter("fields");
            decoder.ReadFields(type->fields, *fields, type->self(prototype.get()));
            entry.fields = std::move(prototype);
        }
        state.behaviours.push_back(std::move(entry));
    }

    void ReadTransition(const Json& t, const std::string& at) {
        if (!in_.Object(t, at, {"from", "to", "conditions", "exitTime"})) {
            return;
        }
        AnimatorTransition transition;
        const int from = StateNamed(t, "from", at, true);
        const int to = StateNamed(t, "to", at, false);
        if (std::optional<float> exit = in_.Number(t, "exitTime", at)) {
            if (*exit >= 0) {
                // The separate flag tells an exit time of 0 from none at all. Values above 1 are
                // accepted as well.
                transition.hasExitTime = true;
                transition.exitTime = *exit;
            } else {
                in_.Fail(Child(at, "exitTime"),
                         "expected a normalised exit time of 0 or more, got " + Got(t["exitTime"]));
            }
        }
        const Json& conditions = *in_.Array(t, "conditions", at);
        bool complete = true;
        for (size_t i = 0; i < conditions.size(); ++i) {
            std::optional<AnimatorCondition> c = ReadCondition(in_, graph_, broken_, conditions[i],
                                                               Child(Child(at, "conditions"), i));
            // One bad condition drops the whole transition, yet the loop goes on to report the
            // rest.
            complete = complete && c.has_value();
            if (c) {
                transition.conditions.push_back(*c);
            }
        }
        // Tests the JSON and not the parsed result: a refused condition or exit time has its own
        // error and is not also called missing.
        if (conditions.empty() && !t.contains("exitTime")) {
            in_.Fail(at, "a transition needs a condition or an exit time");
        }
        // `from` is compared with kNone because kAnyState is a valid source too. `to` was read
        // without allowAny, so only an index of 0 or more will do.
        if (from != kNone && to >= 0 && complete) {
            transition.from = from;
            transition.to = to;
            graph_.transitions.push_back(std::move(transition));
        }
    }

    // The state named by member `key`: its index, kAnyState for "*" where `allowAny`, or
    // kNone with the error reported.
    int StateNamed(const Json& object, std::string_view key, const std::string& at, bool allowAny) {
        const std::optional<std::string> name = in_.String(object, key, at, true);
        if (!name) {
            return kNone;
        }
        if (*name == kAny) {
            if (allowAny) {
                return kAnyState;
            }
            in_.Fail(Child(at, key), "expected a state name (\"*\" is only for \"from\")");
            return kNone;
        }
        const int id = graph_.FindState(*name);
        if (id < 0) {
            in_.Fail(Child(at, key), "no state named \"" + *name + "\"");
            return kNone;
        }
        return id;
    }

    bool IsBroken(const std::string& name) const {
        return std::find(broken_.begin(), broken_.end(), name) != broken_.end();
    }

    static constexpr int kNone = -2;  // distinct from kAnyState

    JsonReader in_;
    const std::string& file_;
    ContentErrors& errors_;
    DecodeContext& context_;
    AnimatorGraph graph_;
    std::vector<std::string> broken_;  // parameters whose definition was wrong
};

}  // namespace

std::optional<AnimatorGraph> LoadAnimatorGraph(const nlohmann::json& json, const std::string& file,
                                               ContentErrors& errors, DecodeContext& context) {
    return GraphReader(file, errors, context).Read(json);
}

std::optional<AnimatorGraph> LoadAnimatorGraph(const nlohmann::json& json, const std::string& file,
                                               ContentErrors& errors) {
    StandaloneContext alone;
    return LoadAnimatorGraph(json, file, errors, alone);
}

}  // namespace sk
