/*
 * Keeps the lists of enabled cameras and virtual cameras, the first sorted by creation and the
 * second in order of enabling.
 */
#include "engine/camera/camera_registry.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"

namespace sk {

void CameraRegistry::Add(Camera& camera) {
    // Cameras may be enabled in any order: with creation orders 3 and 7 listed, 5 goes between
    // them.
    auto at = std::upper_bound(
        cameras_.begin(), cameras_.end(), camera.creationOrder(),
        [](uint64_t order, const Ref<Camera>& c) { return order < c->creationOrder(); });
    cameras_.insert(at, Ref<Camera>(&camera));
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase_if(cameras_, [&](const Ref<Camera>& c) { return c.handle() == camera.handle(); });
}

uint64_t CameraRegistry::Add(VirtualCamera& camera) {
    virtualCameras_.emplace_back(&camera);
    // Incremented before returning, so the first number is 1 and 0 stays free to mean disabled.
    return ++enables_;
}

void CameraRegistry::Remove(VirtualCamera& camera) {
    std::erase_if(virtualCameras_,
                  [&](const Ref<VirtualCamera>& c) { return c.handle() == camera.handle(); });
}

}  // namespace sk
