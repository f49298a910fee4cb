/*
 * Plays a parsed script against the live engine. RunDue hands each step whose time has come to
 * Run, which picks a handler by the action name. Call, Set and Probe first go through Resolve,
 * which turns the step's "target" into a component that holds the named member, while Click and
 * Pointer look an object up by its path. A handler that cannot go on reports through Error and
 * returns, so the steps after it still run. The position in the script, next_, only moves forward,
 * so no step runs twice.
 */
#include "app/sim/script_runner.h"

#include <iostream>

#include "engine/content/field_access.h"
#include "engine/content/type_registry.h"
#include "engine/core/time.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/input/pointer.h"
#include "engine/scene/engine.h"
#include "engine/scene/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_events.h"

namespace sk {
namespace {

// Compares the exact dynamic type, so a component of a derived class is not found under its base's
// name. The first match in hierarchy order wins, whether or not its object is active; null means
// there is none.
Component* FindLiveOfType(const Engine& engine, const TypeInfo& type) {
    // Depth first from the roots, in hierarchy order.
    std::vector<const Transform*> stack;
    // Pushed in reverse because the stack pops from the back: with roots A and B it holds B, A,
    // and A is visited first.
    for (auto it = engine.roots().rbegin(); it != engine.roots().rend(); ++it) {
        stack.push_back(*it);
    }
    while (!stack.empty()) {
        const SceneObject& o = stack.back()->object();
        stack.pop_back();
        for (const auto& c : o.components()) {
            if (std::type_index(typeid(*c)) == type.type) {
                return c.get();
            }
        }
        const auto& children = o.transform().children();
        // Reversed for the same reason. The children land on top of the waiting siblings and
        // roots, so a whole subtree is finished before the next sibling starts.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return nullptr;
}

// Where the target's object stands, readable through any of its components.
constexpr std::string_view kPositionField = "transform.position";
constexpr std::string_view kRotationField = "transform.eulerAngles";

bool IsTransformField(std::string_view field) {
    return field == kPositionField || field == kRotationField;
}

// The transform fields count as held by every component type, since Probe reads them from the
// object's transform and not from the component itself.
bool Holds(const TypeInfo& type, std::string_view member, bool isMethod) {
    if (isMethod) {
        return type.FindMethod(member) != nullptr;
    }
    return IsTransformField(member) || type.FindField(member) != nullptr;
}

}  // namespace

// Takes over the script but keeps only references to the engine, content and trace, which must
// outlive the runner. `presses` may be null; clicks and pointer presses then go straight to the
// object's components.
ScriptRunner::ScriptRunner(Script script, Engine& engine, Content& content, Trace& trace,
                           ScriptPresses* presses)
    : script_(std::move(script)),
      engine_(engine),
      content_(content),
      trace_(trace),
      presses_(presses) {}

// Steps that share a time run in one call, in script order. With steps at 0.5, 0.5 and 2, a call
// at time 0.5 runs the first two and leaves the third for a later frame. Steps after a `quit` stay
// unrun even when they are due.
bool ScriptRunner::RunDue() {
    const double now = Time::clock().time;
    // Only the next step is looked at, which relies on the non-decreasing times that ParseScript
    // checks. The 1e-9 absorbs rounding in the summed clock: at 0.9999999999 a step for 1.0 runs
    // now and not a frame late.
    while (!quit_ && next_ < script_.steps.size() && script_.steps[next_].at <= now + 1e-9) {
        // next_ moves on before the step is carried out, so a step that fails is not tried again.
        Run(script_.steps[next_++]);
    }
    return !quit_;
}

void ScriptRunner::Run(const ScriptStep& step) {
    const std::string& a = step.action;
    if (a == "click") {
        Click(step);
    } else if (a == "call") {
        Call(step);
    } else if (a == "set") {
        Set(step);
    } else if (a == "probe") {
        Probe(step);
    } else if (a == "joystick") {
        Joystick(step);
    } else if (a == "pointer") {
        PointAt(step);
    } else if (a == "pointer_down" || a == "drag") {
        Pointer(step, a == "drag");
    } else if (a == "quit") {
        quit_ = true;
    } else {
        Error(step, "unknown action \"" + a + "\"");
    }
}

// The count and the standard error line do not depend on the trace, so errors show even when no
// trace is recorded. The text looks like "script /steps/3: no live joystick".
void ScriptRunner::Error(const ScriptStep& step, const std::string& message) {
    ++errors_;
    const std::string text = "script " + step.where + ": " + message;
    std::cerr << text << '\n';
    trace_.Write("error", {{"message", text}});
}

// On false the error is already reported and `out` is untouched, so callers just return. An empty
// string is accepted.
bool ScriptRunner::StringField(const ScriptStep& step, const char* key, std::string& out) {
    auto it = step.step.find(key);
    if (it == step.step.end() || !it->is_string()) {
        Error(step, std::string("expected a string \"") + key + "\"");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A string "object" takes precedence over "type" when a target has both. False means the error has
// been reported; out.name may be filled in by then, but out.component is still null.
bool ScriptRunner::Resolve(const ScriptStep& step, std::string_view member, bool isMethod,
                           Target& out) {
    auto it = step.step.find("target");
    if (it == step.step.end() || !it->is_object()) {
        Error(step, "expected a target {\"object\": PATH} or {\"type\": TYPE}");
        return false;
    }
    const nlohmann::json& target = *it;
    const char* what = isMethod ? "method" : "field";
    if (auto path = target.find("object"); path != target.end() && path->is_string()) {
        out.name = path->get<std::string>();
        SceneObject* object = FindByPath(engine_, out.name);
        if (!object) {
            Error(step, "no object \"" + out.name + "\"");
            return false;
        }
        // The first component that has the member wins, so when two on one object share a field
        // name, only the earlier one can be reached by path.
        for (const auto& c : object->components()) {
            const TypeInfo* type = TypeInfo::Of(*c);
            if (type && Holds(*type, member, isMethod)) {
                out.component = c.get();
                return true;
            }
        }
        Error(step, "no component on \"" + out.name + "\" has a " + what + " \"" +
                        std::string(member) + "\"");
        return false;
    }
    if (auto name = target.find("type"); name != target.end() && name->is_string()) {
        out.name = name->get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(out.name);
        if (!type || type->category != TypeCategory::Component) {
            Error(step, "no component type \"" + out.name + "\"");
            return false;
        }
        // Checked before the scene is searched, so a misspelled member is reported as such even
        // when no object of the type is live.
        if (!Holds(*type, member, isMethod)) {
            Error(step, out.name + " has no " + what + " \"" + std::string(member) + "\"");
            return false;
        }
        out.component = FindLiveOfType(engine_, *type);
        if (!out.component) {
            Error(step, "no live " + out.name);
            return false;
        }
        return true;
    }
    Error(step, "expected a target {\"object\": PATH} or {\"type\": TYPE}");
    return false;
}

void ScriptRunner::Click(const ScriptStep& step) {
    std::string path;
    if (!StringField(step, "object", path)) {
        return;
    }
    SceneObject* object = FindByPath(engine_, path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        Error(step, "no button \"" + path + "\"");
        return;
    }
    // With presses_ set, the press goes through it, and a non-empty result is the reason it
    // failed, worded to follow "it" in the message.
    if (presses_) {
        if (const std::string problem = presses_->Click(*object); !problem.empty()) {
            Error(step, "\"" + path + "\" cannot be pressed: it " + problem);
        }
        return;
    }
    button->Click();  // an inactive or non-interactable button ignores it, as a finger would
}

void ScriptRunner::Call(const ScriptStep& step) {
    std::string method;
    Target target;
    // The short circuit keeps a step without a method name to one error, as its target is then not
    // looked at.
    if (!StringField(step, "method", method) || !Resolve(step, method, true, target)) {
        return;
    }
    // The argument travels as JSON text. No "args" or [] leaves it empty, 5 and [5] both give 5,
    // and ["a"] gives "a" with its quotes. An array argument needs its own brackets: [[1,2]]
    // passes [1,2], while [1,2] is refused as two arguments.
    std::string argument;
    if (auto args = step.step.find("args"); args != step.step.end()) {
        const nlohmann::json& a = *args;
        if (a.is_array() && a.size() > 1) {
            Error(step, "a method takes at most one argument");
            return;
        }
        if (!a.is_array() || !a.empty()) {
            argument = (a.is_array() ? a[0] : a).dump();
        }
    }
    // Written ahead of the call, so lines the method itself causes come after it in the trace. A
    // call that then fails has both this line and its error lines.
    trace_.Write("call", {{"target", target.name}, {"method", method}});
    for (const ContentError& e : CallMethodText(*target.component, method, argument)) {
        Error(step, e.message);
    }
}

void ScriptRunner::Set(const ScriptStep& step) {
    std::string field;
    Target target;
    if (!StringField(step, "field", field) || !Resolve(step, field, false, target)) {
        return;
    }
    // Only a missing key is refused here. An explicit null is passed on as the text null, and
    // whether it fits the field is left to SetFieldText.
    auto value = step.step.find("value");
    if (value == step.step.end()) {
        Error(step, "expected a \"value\"");
        return;
    }
    for (const ContentError& e : SetFieldText(*target.component, field, value->dump(), &content_)) {
        Error(step, field + ": " + e.message);
    }
}

void ScriptRunner::Probe(const ScriptStep& step) {
    std::string field;
    Target target;
    if (!StringField(step, "field", field) || !Resolve(step, field, false, target)) {
        return;
    }
    // Answered from the object's transform, as an array of three numbers, because the component
    // found need not have such a field.
    if (IsTransformField(field)) {
        const Transform& t = target.component->transform();
        const Vector3 v = field == kPositionField ? t.position() : t.eulerAngles();
        trace_.Write("probe",
                     {{"target", target.name}, {"field", field}, {"value", {v.x, v.y, v.z}}});
        return;
    }
    std::string error;
    const std::string text = GetFieldText(*target.component, field, &error);
    if (!error.empty()) {
        Error(step, error);
        return;
    }
    // The text is parsed back so that the trace holds a JSON value and not a quoted string. With
    // exceptions turned off, text that does not parse gives a discarded value instead of a throw.
    trace_.Write("probe", {{"target", target.name},
                           {"field", field},
                           {"value", nlohmann::json::parse(text, nullptr, false)}});
}

void ScriptRunner::Joystick(const ScriptStep& step) {
    auto x = step.step.find("x");
    auto y = step.step.find("y");
    if (x == step.step.end() || y == step.step.end() || !x->is_number() || !y->is_number()) {
        Error(step, "expected numbers \"x\" and \"y\"");
        return;
    }
    // Both axes are checked before the stick is touched, so a bad y does not leave x applied. The
    // ends -1 and 1 are allowed; an x of 1.2 stops here, and y is then not checked.
    for (const auto& axis : {x, y}) {
        if (axis->get<double>() < -1 || axis->get<double>() > 1) {
            Error(step, axis.key() + ": expected a number from -1 to 1, got " + axis->dump());
            return;
        }
    }
    OnScreenJoystick* stick = OnScreenJoystick::Live();
    if (!stick) {
        Error(step, "no live joystick");
        return;
    }
    stick->SetAxes(x->get<float>(), y->get<float>());
}

void ScriptRunner::PointAt(const ScriptStep& step) {
    auto x = step.step.find("x");
    auto y = step.step.find("y");
    if (x == step.step.end() || y == step.step.end() || !x->is_number() || !y->is_number()) {
        Error(step, "expected numbers \"x\" and \"y\"");
        return;
    }
    // The sk:: is needed: inside this class, plain Pointer names the member function below. The
    // coordinates are passed on without a range check.
    sk::Pointer::SetCanvasPosition({x->get<float>(), y->get<float>()});
}

void ScriptRunner::Pointer(const ScriptStep& step, bool drag) {
    std::string path;
    if (!StringField(step, "object", path)) {
        return;
    }
    SceneObject* object = FindByPath(engine_, path);
    if (!object) {
        Error(step, "no object \"" + path + "\"");
        return;
    }
    // Only a press goes through presses_; a drag is sent through UiEvents in either case.
    if (presses_ && !drag) {
        if (const std::string problem = presses_->PointerDown(*object); !problem.empty()) {
            Error(step, "\"" + path + "\" cannot be pressed: it " + problem);
        }
        return;
    }
    const PointerEvent event{};
    const int received =
        drag ? UiEvents::Drag(*object, event) : UiEvents::PointerDown(*object, event);
    // The result counts the receivers, so zero means the object exists but nothing on it handles
    // the event.
    if (received == 0) {
        Error(step, "nothing on \"" + path + "\" takes " + step.action);
    }
}

}  // namespace sk
