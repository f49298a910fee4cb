/*
 * Raises the current prize's progress after each win and keeps it in the settings store. OnCreate
 * loads the index and the percentage, and the first frame sorts the prizes and shows the current
 * one. A completed level then runs ShowSprites and ReplaceSprites; the first starts
 * IncreaseAmount, which waits, raises the slider and ends in FillRisen. There the new percentage
 * is saved or, at 100, IncreaseOrder moves on to the next prize. Once the last prize is current,
 * the next scene load switches the screen off.
 */
#include "game/meta/prize_sprites_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/engine.h"
#include "engine/store/settings_store.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "game/flow/events.h"
#include "game/flow/store_keys.h"
#include "game/presentation/helper.h"

namespace skirmish {
namespace {

// Four steps fill a prize. The step is tied to the 75 tested in IncreaseAmount and the 100 tested
// in FillRisen: a value that does not divide 100 could miss both, so change them together.
constexpr float kStep = 25;           // points each win adds
constexpr float kFillDelay = 1.5f;    // seconds from the win to the rise
constexpr float kFillSeconds = 1;     // seconds the rise takes
constexpr float kGrowSeconds = 0.5f;  // the button and the light after the rise
constexpr float kShowSeconds = 1;     // the screen growing in
constexpr float kRetireSeconds = 1;   // from the load to the screen switching off
constexpr float kButtonScale = 1.7f;
constexpr float kNear = 0.1f;

// The whole number (halves to even, as printf rounds) followed by "%".
void WritePercent(sk::Text* label, float value) {
    if (!label) {
        return;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f%%", static_cast<double>(value));
    label->setText(buffer);
}

}  // namespace

// Missing keys are first written as 0, so a first run starts at prize 0 with no progress. Both
// values must be loaded before the first frame uses them to pick the prize.
void PrizeSpritesManager::OnCreate() {
    if (!sk::SettingsStore::HasKey(StoreKeys::kPrizeSpriteOrder)) {
        sk::SettingsStore::SetInt(StoreKeys::kPrizeSpriteOrder, 0);
    }
    prizeSpritesOrder = sk::SettingsStore::GetInt(StoreKeys::kPrizeSpriteOrder);
    if (!sk::SettingsStore::HasKey(StoreKeys::kPrizeSpritePercentage)) {
        sk::SettingsStore::SetFloat(StoreKeys::kPrizeSpritePercentage, 0);
    }
    percentage = sk::SettingsStore::GetFloat(StoreKeys::kPrizeSpritePercentage);
}

void PrizeSpritesManager::OnEnabled() {
    Events::LevelCompletedEvent.Subscribe(this, &PrizeSpritesManager::ShowSprites);
    Events::LevelCompletedEvent.Subscribe(this, &PrizeSpritesManager::ReplaceSprites);
    engine().sceneLoaded().Subscribe(this, &PrizeSpritesManager::OnSceneLoaded);
}

// Mirrors OnEnabled one for one; a subscription added there needs its counterpart here.
void PrizeSpritesManager::OnDisabled() {
    Events::LevelCompletedEvent.Unsubscribe(this, &PrizeSpritesManager::ShowSprites);
    Events::LevelCompletedEvent.Unsubscribe(this, &PrizeSpritesManager::ReplaceSprites);
    engine().sceneLoaded().Unsubscribe(this, &PrizeSpritesManager::OnSceneLoaded);
}

// The size is cast to int before 1 is taken off, so an empty list gives -1 and counts as all won
// at index 0, where the unsigned size would wrap around. With three prizes, index 2 is still open
// and index 3 is past the end.
bool PrizeSpritesManager::AllPrizesWon() const {
    return prizeSpritesOrder > static_cast<int>(prizeSprites.size()) - 1;
}

void PrizeSpritesManager::OnFirstFrame() {
    _slider = prizeSpriteArea ? prizeSpriteArea->GetComponent<sk::Slider>() : nullptr;
    if (AllPrizesWon()) {
        object().SetActive(false);
        return;
    }
    // The stored index counts positions in the sorted list, so sorting has to come before
    // ReplaceSprites picks a prize.
    std::stable_sort(
        prizeSprites.begin(), prizeSprites.end(),
        [](const PrizeSprites& a, const PrizeSprites& b) { return a.order < b.order; });
    ReplaceSprites();
}

void PrizeSpritesManager::ReplaceSprites() {
    // Guards the index below: a stored value under 0 or past the end leaves the pictures as they
    // are.
    if (AllPrizesWon() || prizeSpritesOrder < 0) {
        return;
    }
    const PrizeSprites& prize = prizeSprites[static_cast<size_t>(prizeSpritesOrder)];
    if (sliderBackground) {
        sliderBackground->sprite = prize.maskedVersion;
        // The background takes its picture's own size first, and the fill area then copies it, so
        // that the full picture covers the locked one exactly. Swapping the two would copy the
        // size of the previous prize.
        sliderBackground->SetNativeSize();
        const sk::WidgetRect* background =
            sliderBackground->object().GetComponent<sk::WidgetRect>();
        if (fillArea && background) {
            fillArea->sizeDelta = background->sizeDelta;
        }
    }
    if (fillImage) {
        fillImage->sprite = prize.original;
        fillImage->type = sk::ImageType::Filled;
        fillImage->fillMethod = sk::FillMethod::Vertical;
    }
    WritePercent(percentageText.get(), percentage);
    // Puts the slider back to the saved progress, from which the next rise starts.
    if (_slider) {
        _slider->setValue(percentage);
    }
}

void PrizeSpritesManager::ShowSprites() {
    sk::Tween::Scale(transform(), {1, 1, 1}, kShowSeconds).SetEase(sk::Ease::InOutCirc);
    if (nextButton) {
        nextButton->transform().setLocalScale({0, 0, 0});
    }
    if (percentageText) {
        sk::DoFade(*percentageText, 1, 0);
    }
    // The rise waits 1.5 s inside the routine, so ReplaceSprites, called for the same event, has
    // set the slider by then.
    StartRoutine(IncreaseAmount());
}

sk::TimedRoutine PrizeSpritesManager::IncreaseAmount() {
    if (nextButton) {
        if (auto* picture = nextButton->GetComponent<sk::Image>()) {
            // Chosen before the rise: progress at 75 means this win brings it to 100. The
            // tolerance of 0.1 absorbs float error.
            picture->sprite = std::abs(percentage - 75) < kNear ? getImage : nextImage;
            picture->SetNativeSize();
        }
    }
    // Light and button are shrunk to 0 here so that FillRisen can grow them from nothing.
    if (light) {
        light->setEnabled(false);
        light->transform().setLocalScale({0, 0, 0});
    }
    if (nextButton) {
        nextButton->transform().setLocalScale({0, 0, 0});
    }
    co_await sk::Seconds(kFillDelay);
    if (!_slider) {
        co_return;
    }
    // The tween's callbacks may run after this component is gone, so they hold a Ref and test it
    // instead of using this directly.
    sk::Ref<PrizeSpritesManager> self = this;
    // Only the slider moves here, for example from 50 to 75; percentage keeps its old value until
    // FillRisen takes over the one reached.
    sk::DoValue(*_slider, percentage + kStep, kFillSeconds)
        .OnUpdate([self] {
            if (self && self->_slider) {
                WritePercent(self->percentageText.get(), self->_slider->value());
            }
        })
        .OnComplete([self] {
            if (self) {
                self->FillRisen();
            }
        });
}

void PrizeSpritesManager::FillRisen() {
    if (nextButton) {
        sk::Tween::Scale(nextButton->transform(), {kButtonScale, kButtonScale, kButtonScale},
                         kGrowSeconds);
    }
    if (light) {
        light->setEnabled(true);
        sk::Tween::Scale(light->transform(), {1, 1, 1}, kGrowSeconds);
        // A loop count of -1 keeps the light turning without end.
        sk::Tween::Rotate(light->transform(), {0, 0, 360}, 1).SetLoops(-1, sk::LoopType::Restart);
    }
    const float reached = _slider ? _slider->value() : percentage;
    if (std::abs(reached - 100) < kNear) {
        if (sk::Button* button = nextButton ? nextButton->GetComponent<sk::Button>() : nullptr) {
            sk::Ref<PrizeSpritesManager> self = this;
            button->onClick.AddListener([self] {
                if (self) {
                    self->Claim();
                }
            });
        }
        // IncreaseOrder resets the progress to 0, and the return keeps the lines below from saving
        // 100 over it.
        IncreaseOrder();
        return;
    }
    percentage = reached;
    sk::SettingsStore::SetFloat(StoreKeys::kPrizeSpritePercentage, percentage);
}

// The prize current at the click; past the last one there is nothing left to claim.
void PrizeSpritesManager::Claim() {
    if (prizeSpritesOrder >= 0 && !AllPrizesWon()) {
        prizeSprites[static_cast<size_t>(prizeSpritesOrder)].claimEvent.Raise();
    }
}

// Saves the index and the cleared percentage together, so a later run resumes at the new prize
// from 0. With three prizes, going from index 1 to 2 sets destroyAfterLoad, since 2 + 1 reaches
// the size.
void PrizeSpritesManager::IncreaseOrder() {
    ++prizeSpritesOrder;
    sk::SettingsStore::SetInt(StoreKeys::kPrizeSpriteOrder, prizeSpritesOrder);
    percentage = 0;
    sk::SettingsStore::SetFloat(StoreKeys::kPrizeSpritePercentage, 0);
    if (prizeSpritesOrder + 1 >= static_cast<int>(prizeSprites.size())) {
        destroyAfterLoad = true;
    }
}

void PrizeSpritesManager::HideSprites() {
    StartRoutine(Helper::ScaleChanger(prizeSpriteArea, {1, 1, 1}, {0, 0, 0}, 1));
}

// The build index is ignored: any load after the flag is set starts the retirement.
void PrizeSpritesManager::OnSceneLoaded(int) {
    if (destroyAfterLoad) {
        StartRoutine(DestroyAfterSeconds(kRetireSeconds));
    }
}

// Despite its name it destroys nothing: the object is only switched off.
sk::TimedRoutine PrizeSpritesManager::DestroyAfterSeconds(float waitForSeconds) {
    co_await sk::Seconds(waitForSeconds);
    object().SetActive(false);
}

// The slider, the index, the percentage and destroyAfterLoad are left out, as they are set at run
// time or come from the store.
void PrizeSpritesManager::Describe(sk::Schema<PrizeSpritesManager>& s) {
    s.Field("prizeSprites", &PrizeSpritesManager::prizeSprites);
    s.Field("percentageText", &PrizeSpritesManager::percentageText);
    s.Field("prizeSpriteArea", &PrizeSpritesManager::prizeSpriteArea);
    s.Field("light", &PrizeSpritesManager::light);
    s.Field("sliderBackground", &PrizeSpritesManager::sliderBackground);
    s.Field("fillImage", &PrizeSpritesManager::fillImage);
    s.Field("fillArea", &PrizeSpritesManager::fillArea);
    s.Field("nextButton", &PrizeSpritesManager::nextButton);
    s.Field("getImage", &PrizeSpritesManager::getImage);
    s.Field("nextImage", &PrizeSpritesManager::nextImage);
    s.Method("HideSprites", &PrizeSpritesManager::HideSprites);
}

}  // namespace skirmish
