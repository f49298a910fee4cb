/*
 * Setup loads the colour, drift and timer, and OnFrame then uses them up: the popup drifts,
 * swells, shrinks, fades and destroys itself. The fade starts once the 0.3 s timer drops below
 * zero and takes about 1/3 s from alpha 1, so a popup lasts roughly 0.63 s.
 */
#include "game/presentation/damage_pop_up.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace skirmish {
namespace {

constexpr sk::Color kCriticalColor{1, 0, 0, 1};
constexpr sk::Color kNormalColor{1, 235.f / 255, 4.f / 255, 1};
constexpr float kCriticalFontSize = 36;
constexpr float kNormalFontSize = 20;
constexpr sk::Vector3 kStartDrift{2, 2, 0};
// Fixed on purpose: the authored DISAPPEAR_TIMER_MAX only moves the swell-to-shrink point.
constexpr float kVisibleTime = 0.3f;
constexpr float kDriftDamping = 8;
constexpr float kFadeSpeed = 3;

}  // namespace

// Shared by all popups and raised on each Setup, so a newer popup gets a higher order than the
// older ones.
int DamagePopUp::sortingOrder = 0;

void DamagePopUp::OnCreate() {
    textMesh = object().GetComponentInChildren<sk::Text>();
    if (!textMesh) {
        sk::Log::Warning("damage popup without a text label on " + object().name());
    }
}

void DamagePopUp::Setup(int damageAmount, bool isCriticalHit) {
    textColor = isCriticalHit ? kCriticalColor : kNormalColor;
    moveVector = kStartDrift;
    disseapearTime = kVisibleTime;
    ++sortingOrder;
    if (sk::Text* label = textMesh.get()) {
        // Appended rather than "-" + ...: g++ 12 flags that form with a false -Wrestrict.
        std::string text = "-";
        text += std::to_string(damageAmount);
        label->setText(text);
        label->fontSize = isCriticalHit ? kCriticalFontSize : kNormalFontSize;
        label->color = textColor;
        label->sortingOrder = sortingOrder;
    }
}

void DamagePopUp::OnFrame() {
    const float dt = sk::Time::deltaTime();
    sk::Transform& t = transform();
    t.setPosition(t.position() + moveVector * dt);
    // The drift slows in proportion to itself: a step of 0.02 s removes 16 percent, and the whole
    // path comes to about 2 / 8 = 0.25 units on x and on y.
    moveVector -= moveVector * (kDriftDamping * dt);
    const sk::Vector3 growth = sk::Vector3::one() * dt;
    // With a DISAPPEAR_TIMER_MAX of 0.3, say, it swells until the timer reaches 0.15 and shrinks
    // from then on; at 0.6 or more it shrinks from the start.
    t.setLocalScale(disseapearTime > DISAPPEAR_TIMER_MAX * 0.5f ? t.localScale() + growth
                                                                : t.localScale() - growth);
    disseapearTime -= dt;
    if (disseapearTime < 0) {
        // The alpha is counted in the popup's own copy, so it still ends and is destroyed without
        // a label.
        textColor.a -= kFadeSpeed * dt;
        if (sk::Text* label = textMesh.get()) {
            label->color = textColor;
        }
        if (textColor.a < 0) {
            engine().Destroy(&object());
        }
    }
}

void DamagePopUp::Describe(sk::Schema<DamagePopUp>& s) {
    s.Field("DISAPPEAR_TIMER_MAX", &DamagePopUp::DISAPPEAR_TIMER_MAX);
}

}  // namespace skirmish
