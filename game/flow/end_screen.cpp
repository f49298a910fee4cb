/*
 * Resets the scales of the screen's children whenever it is enabled, then checks the panel on each
 * frame and deactivates the whole object once it has shrunk away.
 */
#include "game/flow/end_screen.h"

#include "engine/scene/transform.h"

namespace skirmish {
namespace {

// Touches direct children only; an unset parent is passed over.
void ScaleChildren(const sk::Ref<sk::SceneObject>& parent, sk::Vector3 scale) {
    if (!parent) {
        return;
    }
    const sk::Transform& t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        t.GetChild(i)->setLocalScale(scale);
    }
}

}  // namespace

void EndScreen::OnEnabled() {
    // This has to happen before the next frame check: children still at zero from the last closing
    // would hide the screen again at once.
    ScaleChildren(panel, sk::Vector3::one());
    for (const sk::Ref<sk::SceneObject>& part : startsShrunk) {
        ScaleChildren(part, sk::Vector3{0, 0, 0});
    }
}

void EndScreen::OnFrame() {
    if (PanelShrunkAway()) {
        object().SetActive(false);
    }
}

// True once every child of the panel is at scale zero; a panel without children never is.
bool EndScreen::PanelShrunkAway() const {
    // With no children the loop below would find nothing to object to and return true, hiding the
    // screen on its first frame.
    if (!panel || panel->transform().childCount() == 0) {
        return false;
    }
    const sk::Transform& t = panel->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (t.GetChild(i)->localScale() != sk::Vector3{0, 0, 0}) {
            return false;
        }
    }
    return true;
}

void EndScreen::Describe(sk::Schema<EndScreen>& s) {
    s.Field("panel", &EndScreen::panel);
    s.Field("startsShrunk", &EndScreen::startsShrunk);
}

}  // namespace skirmish
