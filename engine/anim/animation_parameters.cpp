// AnimationController's parameter access, by id and by name.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace sk {
namespace {

// Values by graph index; index -1 (no such parameter) writes nothing and reads as 0.
void PutInt(std::vector<ParamValue>& values, int index, int32_t value) {
    // Writes only the integer half of the value; the float half keeps what it had.
    if (index >= 0) {
        values[static_cast<size_t>(index)].i = value;
    }
}
void PutFloat(std::vector<ParamValue>& values, int index, float value) {
    if (index >= 0) {
        values[static_cast<size_t>(index)].f = value;
    }
}
int32_t IntAt(const std::vector<ParamValue>& values, int index) {
    return index >= 0 ? values[static_cast<size_t>(index)].i : 0;
}
float FloatAt(const std::vector<ParamValue>& values, int index) {
    return index >= 0 ? values[static_cast<size_t>(index)].f : 0.f;
}

}  // namespace

int AnimationController::IndexOf(ParamId id, ParamType type) const {
    const size_t i = static_cast<size_t>(id);
    // An id past the table's end belongs to no parameter here. A gap inside the table has the
    // default type Bool, so asking for a Bool passes this test and still gets -1 from the slot's
    // index.
    if (i >= slots_.size() || slots_[i].type != type) {
        return -1;
    }
    return slots_[i].index;
}

int AnimationController::Resolve(std::string_view name, ParamType type) const {
    // A name never interned is in no graph: asking must not add it.
    const std::optional<ParamId> id = AnimParams::Find(name);
    const int index = id ? IndexOf(*id, type) : -1;
    if (index >= 0) {
        return index;
    }
    // Tells the two misses apart for the warning: a name never interned, an id beyond the table or
    // a gap means no such parameter, while a filled slot can only have failed on its type. Before
    // a graph is read the table is empty, so each name counts as missing.
    if (!id || static_cast<size_t>(*id) >= slots_.size() ||
        slots_[static_cast<size_t>(*id)].index < 0) {
        Log::Warning("animation controller on " + object().name() + ": no parameter named " +
                     std::string(name));
    } else {
        Log::Warning("animation controller on " + object().name() + ": parameter " +
                     std::string(name) + " has another type");
    }
    return -1;
}

void AnimationController::SetBool(ParamId id, bool value) {
    // Must come before the write: starting the graph later would reset the values and lose this
    // one. Once the graph has been read, the call is a single flag test.
    ReadAuthoredGraph();
    PutInt(values_, IndexOf(id, ParamType::Bool), value ? 1 : 0);
}
bool AnimationController::GetBool(ParamId id) const {
    return IntAt(values_, IndexOf(id, ParamType::Bool)) != 0;
}
void AnimationController::SetTrigger(ParamId id) {
    ReadAuthoredGraph();
    // Pending is a flag and not a count: set twice before a transition fires, it is still 1, and
    // one firing consumes both requests.
    PutInt(values_, IndexOf(id, ParamType::Trigger), 1);
}
void AnimationController::ResetTrigger(ParamId id) {
    ReadAuthoredGraph();
    PutInt(values_, IndexOf(id, ParamType::Trigger), 0);
}
bool AnimationController::TriggerPending(ParamId id) const {
    return IntAt(values_, IndexOf(id, ParamType::Trigger)) != 0;
}
void AnimationController::SetInteger(ParamId id, int value) {
    ReadAuthoredGraph();
    PutInt(values_, IndexOf(id, ParamType::Int), value);
}
int AnimationController::GetInteger(ParamId id) const {
    return IntAt(values_, IndexOf(id, ParamType::Int));
}
void AnimationController::SetFloat(ParamId id, float value) {
    ReadAuthoredGraph();
    // Types must match exactly: a float written to an Int parameter is dropped, not converted.
    PutFloat(values_, IndexOf(id, ParamType::Float), value);
}
float AnimationController::GetFloat(ParamId id) const {
    return FloatAt(values_, IndexOf(id, ParamType::Float));
}

void AnimationController::SetBool(std::string_view name, bool value) {
    // Reading the graph also interns its parameter names. Resolved first, a valid name could still
    // be unknown and would draw a warning.
    ReadAuthoredGraph();
    PutInt(values_, Resolve(name, ParamType::Bool), value ? 1 : 0);
}
bool AnimationController::GetBool(std::string_view name) const {
    // The getters are const and do not start the authored graph, so an early read by name warns
    // and gives false.
    return IntAt(values_, Resolve(name, ParamType::Bool)) != 0;
}
void AnimationController::SetTrigger(std::string_view name) {
    ReadAuthoredGraph();
    PutInt(values_, Resolve(name, ParamType::Trigger), 1);
}
void AnimationController::ResetTrigger(std::string_view name) {
    ReadAuthoredGraph();
    PutInt(values_, Resolve(name, ParamType::Trigger), 0);
}
bool AnimationController::TriggerPending(std::string_view name) const {
    return IntAt(values_, Resolve(name, ParamType::Trigger)) != 0;
}
void AnimationController::SetInteger(std::string_view name, int value) {
    ReadAuthoredGraph();
    PutInt(values_, Resolve(name, ParamType::Int), value);
}
int AnimationController::GetInteger(std::string_view name) const {
    return IntAt(values_, Resolve(name, ParamType::Int));
}
void AnimationController::SetFloat(std::string_view name, float value) {
    ReadAuthoredGraph();
    PutFloat(values_, Resolve(name, ParamType::Float), value);
}
float AnimationController::GetFloat(std::string_view name) const {
    return FloatAt(values_, Resolve(name, ParamType::Float));
}

}  // namespace sk
