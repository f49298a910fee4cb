/*
 * Gives each of two hints once, driven by what lies near the player. FindPlayer fills the player
 * reference; from then on each frame moves this object onto the player, and each fixed step
 * searches around this object's position. A match shows the director's picture and starts a
 * routine that sets the matching flag, waits, fades the picture and hides it. The flags are what
 * keep later steps from starting the same hint again.
 */
#include "game/tools/tutorial_script.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/ui_second_manager.h"
#include "game/items/box_item_controller.h"
#include "game/presentation/helper.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

constexpr size_t kExpectedOverlaps = 32;

// Keeps red, green and blue, so a fade towards this colour changes the alpha alone and does not
// darken the picture on the way.
sk::Color Transparent(sk::Color c) {
    c.a = 0;
    return c;
}

sk::Color LerpColor(sk::Color a, sk::Color b, float t) {
    return {sk::LerpFloat(a.r, b.r, t), sk::LerpFloat(a.g, b.g, t), sk::LerpFloat(a.b, b.b, t),
            sk::LerpFloat(a.a, b.a, t)};
}

// The director's hint picture, or empty (with a warning) when there is no director.
sk::Ref<sk::SceneObject> HintPicture(sk::Ref<sk::SceneObject> UISecondManager::*picture) {
    if (UISecondManager* director = UISecondManager::instance.get()) {
        return director->*picture;
    }
    sk::Log::Warning("a tutorial hint has no arena director to show it");
    return {};
}

void Show(const sk::Ref<sk::SceneObject>& picture) {
    if (picture) {
        picture->SetActive(true);
    }
}

}  // namespace

void TutorialScript::OnCreate() {
    instance = this;
    found_.reserve(kExpectedOverlaps);
}

void TutorialScript::OnFirstFrame() {
    StartRoutine(FindPlayer());
}

void TutorialScript::OnFrame() {
    if (sk::Transform* target = player.get()) {
        transform().setPosition(target->position());
    }
}

void TutorialScript::OnFixedStep() {
    // Until the player is found this object has not been moved to it, so a search would look
    // around the wrong place.
    if (!player) {
        return;
    }
    const sk::Vector3 position = transform().position();
    sk::Physics::OverlapSphere(position, kHintRadius, targetMask, found_);
    // The helper hands back a single target, so a step judges one candidate; a hint for something
    // else in range has to wait until that becomes the target.
    sk::Transform* target = Helper::GetClosestTarget(found_, position);
    if (!target) {
        return;
    }
    // A box is found through any collider of its tree; an opponent only by its own object.
    if (!totboxfinish && target->object().GetComponentInParent<BoxItemController>()) {
        Show(HintPicture(&UISecondManager::boxFoundedImage));
        StartRoutine(TurnOffImageBox());
    }
    if (!totenemyfinish && target->object().GetComponent<EnemyController>()) {
        StartRoutine(TurnOffImageEnemy());
        Show(HintPicture(&UISecondManager::enemyFoundedImage));
    }
}

void TutorialScript::TuthHandActivate() {
    if (tutHand) {
        tutHand->SetActive(true);
    }
}

void TutorialScript::TuthHandDeActivate() {
    if (tutHand) {
        tutHand->SetActive(false);
    }
}

// The wait comes before the search: the first look is 5 s after the first frame, and each miss
// starts a fresh routine that looks again 5 s later.
sk::TimedRoutine TutorialScript::FindPlayer() {
    co_await sk::Seconds(kPlayerSearchWait);
    if (sk::SceneObject* found = engine().FindWithTag(TagManager::PLAYER_TAG)) {
        player = &found->transform();
    } else {
        StartRoutine(FindPlayer());
    }
}

// Not a coroutine itself: it has no co_await, so the flag is set during the call, before
// FadeHint's wait begins. Were it set after the wait, every fixed step in those 4 s could start
// another fade.
sk::TimedRoutine TutorialScript::TurnOffImageBox() {
    totboxfinish = true;
    return FadeHint(HintPicture(&UISecondManager::boxFoundedImage));
}

sk::TimedRoutine TutorialScript::TurnOffImageEnemy() {
    totenemyfinish = true;
    return FadeHint(HintPicture(&UISecondManager::enemyFoundedImage));
}

sk::TimedRoutine TutorialScript::FadeHint(sk::Ref<sk::SceneObject> picture) {
    co_await sk::Seconds(kHintShownSeconds);
    // Covers both a picture that was empty from the start and one destroyed during the wait.
    if (!picture) {
        co_return;
    }
    sk::Ref<sk::Image> image = picture->GetComponent<sk::Image>();
    // The picture's label fades with it, so no text is left floating on a hidden panel.
    sk::Ref<sk::Text> label = picture->GetComponentInChildren<sk::Text>(true);
    // Start colours are taken once, so each step blends from the same origin: an alpha of 0.8 is
    // 0.4 at t = 0.5. Blending from the current colour would compound the steps.
    const sk::Color imageStart = image ? image->color : sk::Color{};
    const sk::Color labelStart = label ? label->color : sk::Color{};
    float elapsed = 0;
    // Time is added before the colour is set, so the first pass already fades. With frames of 0.25
    // s there are four passes, at t = 0.25, 0.5, 0.75 and 1.
    while (elapsed < kHintFadeSeconds) {
        elapsed += sk::Time::deltaTime();
        const float t = elapsed / kHintFadeSeconds;
        // Looked up anew on every pass, since the image can be destroyed while the routine is
        // suspended between frames.
        if (sk::Image* i = image.get()) {
            i->color = LerpColor(imageStart, Transparent(imageStart), t);
        }
        if (sk::Text* l = label.get()) {
            l->color = LerpColor(labelStart, Transparent(labelStart), t);
        }
        co_await sk::NextFrame();
    }
    if (picture) {
        picture->SetActive(false);
    }
}

void TutorialScript::Describe(sk::Schema<TutorialScript>& s) {
    s.Field("targetMask", &TutorialScript::targetMask);
    s.Field("tutHand", &TutorialScript::tutHand);
    s.Method("TuthHandActivate", &TutorialScript::TuthHandActivate);
    s.Method("TuthHandDeActivate", &TutorialScript::TuthHandDeActivate);
}

}  // namespace skirmish
