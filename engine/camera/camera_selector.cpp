/*
 * Chooses the live virtual camera each late frame and moves this object to its pose. The choice
 * starts afresh from the registry's list, so changes of priority or enabling take effect at the
 * next late frame.
 */
#include "engine/camera/camera_selector.h"

#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_registry.h"
#include "engine/core/time.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

bool Outranks(const VirtualCamera& a, const VirtualCamera& b) {
    if (a.priority != b.priority) {
        return a.priority > b.priority;
    }
    return a.enableOrder() > b.enableOrder();
}

}  // namespace

void CameraSelector::OnLateFrame() {
    VirtualCamera* best = nullptr;
    if (const CameraRegistry* registry = engine().FindService<CameraRegistry>()) {
        for (const Ref<VirtualCamera>& ref : registry->virtualCameras()) {
            VirtualCamera* candidate = ref.get();
            if (candidate && (!best || Outranks(*candidate, *best))) {
                best = candidate;
            }
        }
    }
    // Stored before the early return, so liveCamera() turns null once no candidate is left.
    live_ = best;
    if (!best) {
        return;
    }
    CameraPose pose = best->Pose();
    if (CameraNoise* noise = best->noise(); noise && noise->isActiveAndEnabled()) {
        // The shake changes a local copy; the virtual camera's own transform keeps its unshaken
        // pose.
        pose = noise->Shake(pose, Time::deltaTime());
    }
    transform().SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace sk
