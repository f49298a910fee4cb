// The prize screen: after every win the current prize's full picture rises over its locked one
// by 25 points; at 100 the next prize of the ordered list becomes current and the next button
// claims. Progress is the store keys "PrizeSpriteOrder" and "PrizeSpritePercentage". The screen
// lives across loads and retires itself once its last prize has become current.
#pragma once

#include <vector>

#include "engine/content/schema.h"
#include "engine/content/sprite_asset.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_rect.h"
#include "game/meta/prize_sprites.h"

namespace skirmish {

class PrizeSpritesManager : public sk::Component {
  public:
    sk::Ref<sk::Slider> _slider;  // taken from prizeSpriteArea on the first frame
    bool destroyAfterLoad = false;
    int prizeSpritesOrder = 0;  // index of the current prize in the sorted list
    std::vector<PrizeSprites> prizeSprites;
    float percentage = 0;  // the current prize's progress [0, 100]
    sk::Ref<sk::Text> percentageText;
    sk::Ref<sk::SceneObject> prizeSpriteArea;
    sk::Ref<sk::Image> light;
    sk::Ref<sk::Image> sliderBackground;
    sk::Ref<sk::Image> fillImage;
    sk::Ref<sk::WidgetRect> fillArea;
    sk::Ref<sk::SceneObject> nextButton;
    sk::Ref<sk::SpriteAsset> getImage;   // the button when this win completes the prize
    sk::Ref<sk::SpriteAsset> nextImage;  // the button otherwise

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;

    void ShowSprites();
    void ReplaceSprites();
    sk::TimedRoutine IncreaseAmount();
    void IncreaseOrder();
    void HideSprites();
    void OnSceneLoaded(int buildIndex);
    sk::TimedRoutine DestroyAfterSeconds(float waitForSeconds);

    static void Describe(sk::Schema<PrizeSpritesManager>& s);

  private:
    bool AllPrizesWon() const;
    void FillRisen();
    void Claim();
};

}  // namespace skirmish
