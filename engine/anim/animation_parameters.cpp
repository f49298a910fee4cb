// AnimationController's parameter access, by id and by name.
#include <cassert>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace sk {

int AnimationController::ParameterId(std::string_view name) const {
    return graph_ ? graph_->FindParameter(name) : -1;
}

size_t AnimationController::Checked(int id, ParamType type) const {
    assert(graph_ && id >= 0 && static_cast<size_t>(id) < values_.size() &&
           "no parameter with this id");
    assert(graph_->parameters[static_cast<size_t>(id)].type == type &&
           "the parameter has another type");
    (void)type;
    return static_cast<size_t>(id);
}

int AnimationController::Resolve(std::string_view name, ParamType type) const {
    const int id = ParameterId(name);
    if (id < 0) {
        Log::Warning("animation controller on " + object().name() + ": no parameter named " +
                     std::string(name));
    } else if (graph_->parameters[static_cast<size_t>(id)].type != type) {
        Log::Warning("animation controller on " + object().name() + ": parameter " +
                     std::string(name) + " has another type");
        return -1;
    }
    return id;
}

void AnimationController::SetBool(int id, bool value) {
    values_[Checked(id, ParamType::Bool)].i = value ? 1 : 0;
}
bool AnimationController::GetBool(int id) const {
    return values_[Checked(id, ParamType::Bool)].i != 0;
}
void AnimationController::SetTrigger(int id) {
    values_[Checked(id, ParamType::Trigger)].i = 1;
}
void AnimationController::ResetTrigger(int id) {
    values_[Checked(id, ParamType::Trigger)].i = 0;
}
bool AnimationController::TriggerPending(int id) const {
    return values_[Checked(id, ParamType::Trigger)].i != 0;
}
void AnimationController::SetInteger(int id, int value) {
    values_[Checked(id, ParamType::Int)].i = value;
}
int AnimationController::GetInteger(int id) const {
    return values_[Checked(id, ParamType::Int)].i;
}
void AnimationController::SetFloat(int id, float value) {
    values_[Checked(id, ParamType::Float)].f = value;
}
float AnimationController::GetFloat(int id) const {
    return values_[Checked(id, ParamType::Float)].f;
}

void AnimationController::SetBool(std::string_view name, bool value) {
    if (const int id = Resolve(name, ParamType::Bool); id >= 0) {
        SetBool(id, value);
    }
}
bool AnimationController::GetBool(std::string_view name) const {
    const int id = Resolve(name, ParamType::Bool);
    return id >= 0 && GetBool(id);
}
void AnimationController::SetTrigger(std::string_view name) {
    if (const int id = Resolve(name, ParamType::Trigger); id >= 0) {
        SetTrigger(id);
    }
}
void AnimationController::ResetTrigger(std::string_view name) {
    if (const int id = Resolve(name, ParamType::Trigger); id >= 0) {
        ResetTrigger(id);
    }
}
bool AnimationController::TriggerPending(std::string_view name) const {
    const int id = Resolve(name, ParamType::Trigger);
    return id >= 0 && TriggerPending(id);
}
void AnimationController::SetInteger(std::string_view name, int value) {
    if (const int id = Resolve(name, ParamType::Int); id >= 0) {
        SetInteger(id, value);
    }
}
int AnimationController::GetInteger(std::string_view name) const {
    const int id = Resolve(name, ParamType::Int);
    return id >= 0 ? GetInteger(id) : 0;
}
void AnimationController::SetFloat(std::string_view name, float value) {
    if (const int id = Resolve(name, ParamType::Float); id >= 0) {
        SetFloat(id, value);
    }
}
float AnimationController::GetFloat(std::string_view name) const {
    const int id = Resolve(name, ParamType::Float);
    return id >= 0 ? GetFloat(id) : 0.f;
}

}  // namespace sk
