// The character shop: the total score buys playable characters, an owned one can be picked for
// the next level, and the manager switches between the start, level-completed and shop screens.
// Ownership is the store key "buy" + index; the pick is "_", read by the director when it next
// creates the player.
#pragma once

#include <vector>

#include "engine/content/schema.h"
#include "engine/content/sprite_asset.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace skirmish {

class UIThirdManager : public sk::Component {
  public:
    static inline sk::Ref<UIThirdManager> instance;

    sk::Ref<sk::SceneObject> playScreen;
    sk::Ref<sk::SceneObject> defeatScreen;
    sk::Ref<sk::SceneObject> levelCompletedScreen;
    sk::Ref<sk::SceneObject> buyScreen;
    // One per character, in index order: a picture on the button's object, a price label below.
    std::vector<sk::Ref<sk::SceneObject>> buttons;
    int currentIndex = 0;  // the character last picked in the shop
    std::vector<sk::Ref<sk::SpriteAsset>> defaultChoosenSprites;  // neither owned nor picked
    std::vector<sk::Ref<sk::SpriteAsset>> spritesChoosen;         // picked, not owned
    std::vector<sk::Ref<sk::SpriteAsset>> spritesBought;          // owned
    std::vector<sk::Ref<sk::SpriteAsset>> spritesChoosenMain;     // each character's large picture
    sk::Ref<sk::Image> spritesMainImage;

    void OnCreate() override;
    void OnFirstFrame() override;

    static int MoneyToBuy(int index);  // score points
    void ButtonMoneyCountHandler();
    void CheckIfAlreadyBought();
    void ChooseCharacter(int index);
    void GoBackDefaultChoosenSprites();
    void BuyCharaterButton();
    void GoShopScreen();
    void GoBackButton_check();
    void OpenUI();
    // Controls may be bound to these; they do nothing.
    void StartPlayingGame() {}
    void RetryPlayingGames() {}
    void NextLevelPlayingGames() {}

    static bool IsOwned(int index);

    static void Describe(sk::Schema<UIThirdManager>& s);

  private:
    void ShowOnButton(int index, const std::vector<sk::Ref<sk::SpriteAsset>>& sprites);
    void ShowMain(int index);
    void WritePrice(int index, bool shown);
};

}  // namespace skirmish
