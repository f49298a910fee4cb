/*
 * Runs the shop's buttons, price labels and large picture from ownership kept in the settings
 * store, so a purchase is read back by key rather than held in a member. ChooseCharacter records
 * an index and BuyCharaterButton acts on that index, so a choice has to come before a purchase.
 * The repainting passes walk the buttons and swap sprites and labels by index, while the screen
 * methods only toggle scene objects.
 */
#include "game/meta/ui_third_manager.h"

#include <string>

#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"

namespace skirmish {
namespace {

// Indexed by character. Entry 0 is never charged: the purchase refuses index 0 and its label is
// blanked.
constexpr int kPrices[] = {0, 500, 1000, 1250, 1500, 2000};
constexpr int kUnlistedPrice = 15050;  // any index past the shop's six characters

void Show(const sk::Ref<sk::SceneObject>& screen, bool shown) {
    if (screen) {
        screen->SetActive(shown);
    }
}

template <class T>
T* At(const std::vector<sk::Ref<T>>& list, int index) {
    // The sprite lists may be shorter than the button list, so an index outside the list gives
    // null instead of reading past its end.
    return index >= 0 && index < static_cast<int>(list.size())
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

}  // namespace

void UIThirdManager::OnCreate() {
    // A manager created later takes this place from the earlier one.
    instance = this;
}

void UIThirdManager::OnFirstFrame() {
    // Prices go first because the ownership pass then blanks the labels of owned characters; in
    // the other order their prices would come back.
    ButtonMoneyCountHandler();
    CheckIfAlreadyBought();
}

// Index 3 gives 1250, while 6 or -1 falls outside the table and gives 15050.
int UIThirdManager::MoneyToBuy(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kPrices))
               ? kPrices[static_cast<size_t>(index)]
               : kUnlistedPrice;
}

bool UIThirdManager::IsOwned(int index) {
    // Only the key's presence counts; the value stored under it is not read here.
    return sk::SettingsStore::HasKey(StoreKeys::Bought(index));
}

void UIThirdManager::WritePrice(int index, bool shown) {
    sk::SceneObject* button = At(buttons, index);
    sk::Text* label = button ? button->GetComponentInChildren<sk::Text>(true) : nullptr;
    if (label) {
        label->setText(shown ? std::to_string(MoneyToBuy(index)) : std::string());
    }
}

void UIThirdManager::ShowOnButton(int index, const std::vector<sk::Ref<sk::SpriteAsset>>& sprites) {
    sk::SceneObject* button = At(buttons, index);
    sk::Image* picture = button ? button->GetComponent<sk::Image>() : nullptr;
    if (picture) {
        // A missing entry assigns null, so the button does not keep its earlier picture.
        picture->sprite = At(sprites, index);
    }
}

void UIThirdManager::ShowMain(int index) {
    if (spritesMainImage) {
        spritesMainImage->sprite = At(spritesChoosenMain, index);
    }
}

void UIThirdManager::ButtonMoneyCountHandler() {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        WritePrice(i, true);
    }
    // The loop has just written "0" on this label, so the blanking must follow it.
    WritePrice(0, false);
}

// Repaints owned buttons only and leaves the sprites of the others alone, unlike
// GoBackDefaultChoosenSprites, which resets both kinds.
void UIThirdManager::CheckIfAlreadyBought() {
    int count = 0;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (IsOwned(i)) {
            ShowOnButton(i, spritesBought);
            WritePrice(i, false);
            ++count;
        }
    }
    // By how many are owned, not by the stored pick.
    ShowMain(count);
}

void UIThirdManager::ChooseCharacter(int index) {
    // Set even when the character is not owned, since BuyCharaterButton reads it to know what to
    // sell.
    currentIndex = index;
    // Clears the highlight of the previous pick. Done after the new highlight, it would wipe that
    // one too.
    GoBackDefaultChoosenSprites();
    if (!IsOwned(index)) {
        ShowOnButton(index, spritesChoosen);
        // Picking an unowned character leaves the large picture and the stored choice as they were
        // until it is bought.
        return;
    }
    ShowOnButton(index, spritesBought);
    ShowMain(index);
    sk::SettingsStore::SetInt(StoreKeys::kChosenCharacter, index);
}

void UIThirdManager::GoBackDefaultChoosenSprites() {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (IsOwned(i)) {
            ShowOnButton(i, spritesBought);
            WritePrice(i, false);
        } else {
            ShowOnButton(i, defaultChoosenSprites);
        }
    }
}

void UIThirdManager::BuyCharaterButton() {
    UIManager* flow = UIManager::Instance.get();
    const int c = currentIndex;
    const float price = static_cast<float>(MoneyToBuy(c));
    // A score equal to the price is enough: 1000 buys index 2. The tests stand before the first
    // change, so a refusal charges and stores nothing, and an owned character is not charged
    // twice.
    if (!flow || flow->score < price || IsOwned(c) || c == 0) {
        return;
    }
    flow->ScoreAdd(-price);
    ShowOnButton(c, spritesBought);
    // From here on IsOwned is true for this index, because the key now exists.
    sk::SettingsStore::SetInt(StoreKeys::Bought(c), c);
    WritePrice(c, false);
    ShowMain(c);
    // The bought character also becomes the stored choice, with no second ChooseCharacter call.
    sk::SettingsStore::SetInt(StoreKeys::kChosenCharacter, c);
}

void UIThirdManager::GoShopScreen() {
    Show(playScreen, false);
    Show(defeatScreen, false);
    Show(levelCompletedScreen, false);
    Show(buyScreen, true);
}

void UIThirdManager::GoBackButton_check() {
    const UISecondManager* director = UISecondManager::instance.get();
    // Holds the destination so that the other screen and the shop are hidden before it is shown.
    sk::Ref<sk::SceneObject> taken;
    // Without a director the level counts as not ended, and the shop leads back to playScreen.
    if (director && director->isLevelEnded) {
        Show(playScreen, false);
        taken = levelCompletedScreen;
    } else {
        Show(levelCompletedScreen, false);
        taken = playScreen;
    }
    Show(buyScreen, false);
    Show(taken, true);
}

void UIThirdManager::OpenUI() {
    Show(playScreen, true);
}

void UIThirdManager::Describe(sk::Schema<UIThirdManager>& s) {
    s.Field("playScreen", &UIThirdManager::playScreen);
    s.Field("defeatScreen", &UIThirdManager::defeatScreen);
    s.Field("levelCompletedScreen", &UIThirdManager::levelCompletedScreen);
    s.Field("buyScreen", &UIThirdManager::buyScreen);
    s.Field("buttons", &UIThirdManager::buttons);
    s.Field("currentIndex", &UIThirdManager::currentIndex);
    s.Field("defaultChoosenSprites", &UIThirdManager::defaultChoosenSprites);
    s.Field("spritesChoosen", &UIThirdManager::spritesChoosen);
    s.Field("spritesBought", &UIThirdManager::spritesBought);
    s.Field("spritesChoosenMain", &UIThirdManager::spritesChoosenMain);
    s.Field("spritesMainImage", &UIThirdManager::spritesMainImage);
    s.Method("ButtonMoneyCountHandler", &UIThirdManager::ButtonMoneyCountHandler);
    s.Method("CheckIfAlreadyBought", &UIThirdManager::CheckIfAlreadyBought);
    s.Method("ChooseCharacter", &UIThirdManager::ChooseCharacter);
    s.Method("GoBackDefaultChoosenSprites", &UIThirdManager::GoBackDefaultChoosenSprites);
    s.Method("BuyCharaterButton", &UIThirdManager::BuyCharaterButton);
    s.Method("GoShopScreen", &UIThirdManager::GoShopScreen);
    s.Method("GoBackButton_check", &UIThirdManager::GoBackButton_check);
    s.Method("OpenUI", &UIThirdManager::OpenUI);
    s.Method("StartPlayingGame", &UIThirdManager::StartPlayingGame);
    s.Method("RetryPlayingGames", &UIThirdManager::RetryPlayingGames);
    s.Method("NextLevelPlayingGames", &UIThirdManager::NextLevelPlayingGames);
}

}  // namespace skirmish
