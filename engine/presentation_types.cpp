/*
 * Enters the UI, mesh, particle, camera, audio listener and joystick types in the type registry,
 * each under a text name. Registration happens only when the function is called, so it has to run
 * before anything looks these names up.
 */
#include "engine/camera/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_selector.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/ui_particle.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/render/mesh_view.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout.h"
#include "engine/ui/widget_rect.h"

namespace sk {

// Each string is a key of its own, not derived from the class: renaming a class leaves its key as
// it was, while editing the string changes the name that lookups must use.
void RegisterPresentationTypes() {
    TypeRegistry::Add<Canvas>("Canvas");
    TypeRegistry::Add<WidgetRect>("WidgetRect");
    TypeRegistry::Add<Image>("Image");
    TypeRegistry::Add<Text>("Text");
    TypeRegistry::Add<Button>("Button");
    TypeRegistry::Add<Slider>("Slider");
    TypeRegistry::Add<ScrollView>("ScrollView");
    TypeRegistry::Add<VerticalLayout>("VerticalLayout");
    TypeRegistry::Add<MeshView>("MeshView");
    TypeRegistry::Add<ParticleEffect>("ParticleEffect");
    TypeRegistry::Add<UIParticle>("UIParticle");
    TypeRegistry::Add<Camera>("Camera");
    TypeRegistry::Add<VirtualCamera>("VirtualCamera");
    TypeRegistry::Add<CameraNoise>("CameraNoise");
    TypeRegistry::Add<CameraSelector>("CameraSelector");
    TypeRegistry::Add<AudioListener>("AudioListener");
    TypeRegistry::Add<OnScreenJoystick>("OnScreenJoystick");
}

}  // namespace sk
