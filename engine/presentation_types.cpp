#include "engine/camera/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/ui_particle.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout.h"

namespace sk {

void RegisterPresentationTypes() {
    TypeRegistry::Add<Canvas>("Canvas");
    TypeRegistry::Add<RectTransform>("RectTransform");
    TypeRegistry::Add<Image>("Image");
    TypeRegistry::Add<Text>("Text");
    TypeRegistry::Add<Button>("Button");
    TypeRegistry::Add<Slider>("Slider");
    TypeRegistry::Add<ScrollView>("ScrollView");
    TypeRegistry::Add<VerticalLayout>("VerticalLayout");
    TypeRegistry::Add<MeshRenderer>("MeshRenderer");
    TypeRegistry::Add<ParticleEffect>("ParticleEffect");
    TypeRegistry::Add<UIParticle>("UIParticle");
    TypeRegistry::Add<Camera>("Camera");
    TypeRegistry::Add<VirtualCamera>("VirtualCamera");
    TypeRegistry::Add<CameraNoise>("CameraNoise");
    TypeRegistry::Add<CameraBrain>("CameraBrain");
    TypeRegistry::Add<AudioListener>("AudioListener");
    TypeRegistry::Add<OnScreenJoystick>("OnScreenJoystick");
}

}  // namespace sk
