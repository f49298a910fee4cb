// Carries out a script's steps against the running game. Whatever a step names that is not
// there (an object, a type, a field, a method, an action) becomes an `error` trace line and is
// counted; the run goes on.
#pragma once

#include <string>
#include <string_view>

#include "app/sim/script.h"
#include "app/sim/trace.h"

namespace sk {

class Component;
class Content;
class Engine;

class ScriptRunner {
  public:
    ScriptRunner(Script script, Engine& engine, Content& content, Trace& trace);

    // Runs every step whose time has come. False once a `quit` step has run.
    bool RunDue();
    int errors() const { return errors_; }

  private:
    struct Target {
        Component* component = nullptr;
        std::string name;  // how the trace names it: a hierarchy path or a type name
    };

    void Run(const ScriptStep& step);
    void Click(const ScriptStep& step);
    void Call(const ScriptStep& step);
    void Set(const ScriptStep& step);
    void Probe(const ScriptStep& step);
    void Joystick(const ScriptStep& step);
    void PointAt(const ScriptStep& step);
    void Pointer(const ScriptStep& step, bool drag);
    // The component a step's "target" means, holding `member` (a field, or a method).
    bool Resolve(const ScriptStep& step, std::string_view member, bool isMethod, Target& out);
    bool StringField(const ScriptStep& step, const char* key, std::string& out);
    void Error(const ScriptStep& step, const std::string& message);

    Script script_;
    Engine& engine_;
    Content& content_;
    Trace& trace_;
    size_t next_ = 0;
    int errors_ = 0;
    bool quit_ = false;
};

}  // namespace sk
