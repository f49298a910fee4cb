// Sections: creation and first frame · player creation · hold and release · deaths and the win ·
// weapon buttons · comment feed · camera shake · box positions · schema.
#include "game/flow/ui_second_manager.h"

#include <algorithm>
#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/content/clone.h"
#include "engine/core/random.h"
#include "engine/device/sound.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "game/enemies/enemy_movement.h"
#include "game/enemies/enemy_shooting.h"
#include "game/flow/events.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_manager.h"
#include "game/player/player_health.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_shoot.h"
#include "game/presentation/comment_handler.h"
#include "game/tag_manager.h"
#include "game/tools/tutorial_script.h"

namespace skirmish {
namespace {

constexpr int kWinCameraPriority = 20;
constexpr float kDanceSeconds = 6.f;  // from the last death to the level-completed screen
constexpr float kShakeSeconds = 0.5f;
constexpr float kCommentDelayMin = 0.9f;  // seconds before a joining player is announced
constexpr float kCommentDelayMax = 2.5f;
constexpr int kWeaponButtons = 4;  // guns past the fourth are held but get no button
// A button's world position is its pivot, in canvas units from the screen's bottom-left corner.
constexpr float kButtonHeight = 100.f;
constexpr float kRaisedButtonRise = 20.f;

// Accepts null, so the result of a component lookup can be passed straight in and an object
// without that component is simply passed over.
template <class T>
void SetEnabled(T* component, bool enabled) {
    if (component) {
        component->setEnabled(enabled);
    }
}

}  // namespace

// --- Creation and first frame ---

void UISecondManager::OnCreate() {
    // Replaces the previous value without a test, the reverse of UIManager: the director created
    // last is the one other code reaches.
    instance = this;
}

// The order matters. The kill count is cleared before its label is written, and the player is
// created before the fighters are held, so that a new player is held with the opponents until the
// countdown ends.
void UISecondManager::OnFirstFrame() {
    UIManager* flow = UIManager::Instance.get();
    if (flow) {
        flow->myKillCount = 0;
    }
    // Stays null without a shaking camera; ScreenShake tests for that.
    noise = shakingCam ? shakingCam->noise() : nullptr;
    if (flow && flow->oneTimeCreate) {
        CreateCharachterAndUseGun();
    }
    ShowRemaining();
    if (flow) {
        flow->UpdateMyKillCount();
    }
    Enemy_DeActivate();
}

// Shows enemyCount, which is counted down at each death, not the size of the enemies list, whose
// entries stay in place.
void UISecondManager::ShowRemaining() const {
    const UIManager* flow = UIManager::Instance.get();
    if (flow && flow->kalanOyuncu) {
        flow->kalanOyuncu->setText(std::to_string(enemyCount));
    }
}

// --- Player creation ---

void UISecondManager::CreateCharachterAndUseGun() {
    // Both UIManager::SceneLoaded and the first frame may call this; the test keeps the second
    // call from making another player.
    if (player) {
        return;
    }
    const int choice = sk::SettingsStore::GetInt(StoreKeys::kChosenCharacter);
    // A stored choice outside the list, or one whose slot is empty, leaves the level without a
    // player. The other methods here therefore test player before using it.
    if (choice < 0 || choice >= static_cast<int>(player_Chars.size()) ||
        !player_Chars[static_cast<size_t>(choice)]) {
        return;
    }
    player = sk::Clone(*player_Chars[static_cast<size_t>(choice)]);
    if (cameraController) {
        cameraController->player = &player->transform();
    }
    // Kept for the weapon buttons, which read the number of held guns from it and switch weapons
    // through it.
    playerWeaponManager = player->GetComponentInChildren<PlayerWeaponManager>(true);
    const UIManager* flow = UIManager::Instance.get();
    sk::Transform* spot = nullptr;
    // Level 1 starts at its fixed spot, later levels at a random way point: four points give index
    // 0 to 3. With no spot to use, the player stays where the clone was placed.
    if (flow && flow->currentLevel == 1) {
        spot = playerSpawnPos.get();
    } else if (!wayPoints.empty()) {
        spot =
            wayPoints[static_cast<size_t>(sk::Random::Range(0, static_cast<int>(wayPoints.size())))]
                .get();
    }
    if (spot) {
        player->transform().setPosition(spot->position());
    }
}

// --- Hold and release ---

void UISecondManager::Enemy_DeActivate() {
    SetFightersEnabled(false);
}

void UISecondManager::EnemyActivate() {
    SetFightersEnabled(true);
}

// Holds or releases opponents and player alike by switching movement, shooting and animation
// together. Entries whose object is gone are skipped, so it can be called at any stage of a level,
// and repeating it with the same value changes nothing.
void UISecondManager::SetFightersEnabled(bool enabled) {
    for (const sk::Ref<sk::SceneObject>& enemy : enemies) {
        if (enemy) {
            SetEnabled(enemy->GetComponent<EnemyMovement>(), enabled);
            SetEnabled(enemy->GetComponentInChildren<EnemyShooting>(true), enabled);
            SetEnabled(enemy->GetComponentInChildren<sk::AnimationController>(true), enabled);
        }
    }
    if (player) {
        SetEnabled(player->GetComponent<PlayerMovementController>(), enabled);
        SetEnabled(player->GetComponentInChildren<PlayerShoot>(true), enabled);
        SetEnabled(player->GetComponentInChildren<sk::AnimationController>(true), enabled);
    }
}

// --- Deaths and the win ---

void UISecondManager::CheckHowManyEnemy() {
    // Expects exactly one call for each opponent's death. With enemyCount 3 the first two calls
    // only update the label; the third reaches 0 and goes on to the win. A further call would pass
    // the same test and start the win again.
    sk::Sound::Play(sk::SoundCue::Death);
    --enemyCount;
    ShowRemaining();
    if (enemyCount > 0) {
        return;
    }
    // The last opponent may fall after the player did: that level stays lost.
    if (const PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
        health && health->IsDead()) {
        return;
    }
    if (winCondtionsCam) {
        winCondtionsCam->priority = kWinCameraPriority;
    }
    // Set before the six-second dance begins, so code that reads the flag knows the level is
    // decided well before the completed screen appears.
    isLevelEnded = true;
    if (player) {
        // Movement and the player's canvas are switched off, but the animation controller stays
        // enabled, because FreezTheGame plays the dance on it.
        SetEnabled(player->GetComponentInParent<PlayerMovementController>(), false);
        SetEnabled(player->GetComponentInChildren<sk::Canvas>(true), false);
    }
    StartRoutine(FreezTheGame());
}

// Does not stop the clock: it starts the dance, lets six seconds pass and hands over to the flow
// manager, which is looked up only after the wait.
sk::TimedRoutine UISecondManager::FreezTheGame() {
    if (player) {
        if (auto* animation = player->GetComponentInChildren<sk::AnimationController>(true)) {
            animation->SetTrigger(TagManager::DANCE_TRIGGER);
        }
    }
    co_await sk::Seconds(kDanceSeconds);
    if (UIManager* flow = UIManager::Instance.get()) {
        flow->LevelCompleted();
    }
}

// --- Weapon buttons ---

void UISecondManager::ActivateButtonsAndChangeSprite(sk::Ref<sk::SpriteAsset> image) {
    // The gun must already be in collected_guns when this is called, since the count picks the
    // button: with two guns held, buttons[1] is enabled and given the picture. With none held, or
    // more than four, nothing changes.
    const PlayerWeaponManager* inventory = playerWeaponManager.get();
    const int held = inventory ? static_cast<int>(inventory->collected_guns.size()) : 0;
    if (held < 1 || held > kWeaponButtons || held > static_cast<int>(buttons.size())) {
        return;
    }
    sk::Button* button = buttons[static_cast<size_t>(held - 1)].get();
    if (!button) {
        return;
    }
    button->interactable = true;
    if (auto* picture = button->object().GetComponent<sk::Image>()) {
        picture->sprite = image;
    }
    // The first gun's button gets its picture without a glow; the effect marks the second to
    // fourth.
    if (held != 1) {
        GlowUI(button->transform().position());
    }
}

// The weapon, the outline and the raised button all follow the same index, so slots in the three
// lists must be in the same order.
void UISecondManager::ChangeWeapon(int index) {
    if (PlayerWeaponManager* inventory = playerWeaponManager.get()) {
        inventory->ChangeWeaponByIndex(index);
    }
    DeactivateGreenOutline(index);
    UpDown(index);
    // Only the presence of the key matters, so the stored 0 has no meaning of its own. It is
    // written on the first press, and later presses skip the tutorial step.
    if (!sk::SettingsStore::HasKey(StoreKeys::kFirstWeaponSwitch)) {
        sk::SettingsStore::SetInt(StoreKeys::kFirstWeaponSwitch, 0);
        // Levels without the tutorial still record the first press.
        if (TutorialScript* tutorial = TutorialScript::instance.get()) {
            tutorial->TuthHandDeActivate();
        }
    }
}

// Turns all outlines off before turning one on, so at most one is lit. An index outside the list
// leaves them all dark.
void UISecondManager::DeactivateGreenOutline(int index) {
    for (const sk::Ref<sk::Image>& outline : images) {
        if (outline) {
            outline->object().SetActive(false);
        }
    }
    if (index >= 0 && index < static_cast<int>(images.size()) &&
        images[static_cast<size_t>(index)]) {
        images[static_cast<size_t>(index)]->object().SetActive(true);
    }
}

// Sets the height outright instead of lowering the raised button, so repeated presses cannot add
// up. For index 2 the other buttons stand at 100 and the third ends at 120.
void UISecondManager::UpDown(int index) {
    for (const sk::Ref<sk::Button>& button : buttons) {
        if (button) {
            sk::Transform& t = button->transform();
            const sk::Vector3 at = t.position();
            t.setPosition({at.x, kButtonHeight, at.z});
        }
    }
    ImageItemGoUp(index);
}

// Adds to the current height and resets nothing. UpDown has to run first: called twice on its own,
// this would take a button from 100 to 140.
void UISecondManager::ImageItemGoUp(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) {
        return;
    }
    if (sk::Button* button = buttons[static_cast<size_t>(index)].get()) {
        sk::Transform& t = button->transform();
        t.setPosition(t.position() + sk::Vector3{0, kRaisedButtonRise, 0});
    }
}

// Only announces the effect; it appears when a subscriber to the event creates it.
void UISecondManager::GlowUI(sk::Vector3 position) {
    Events::SpawnVFXForUIEvent.Raise(TagManager::BUTTON_GLOW_VFX, position, 100.f);
}

// --- Comment feed ---

sk::TimedRoutine UISecondManager::SpawnComments(std::string name) {
    // The name is taken by value because the routine outlives its caller during this wait, and a
    // reference could point to a string that is gone. The random delay also spreads out names that
    // were announced together.
    co_await sk::Seconds(sk::Random::Range(kCommentDelayMin, kCommentDelayMax));
    // Tested after the wait, not before, since either object may disappear in the meantime.
    if (!commentBase || !spawnParent) {
        co_return;
    }
    sk::SceneObject* item = sk::Clone(*commentBase, spawnParent.get());
    if (auto* comment = item->GetComponentInChildren<CommentHandler>()) {
        comment->SetUpName(std::move(name));
    }
}

void UISecondManager::SpawnCommentVoid(std::string name) {
    StartRoutine(SpawnComments(std::move(name)));
}

// --- Camera shake ---

sk::TimedRoutine UISecondManager::ScreenShake() {
    // The noise is turned up for half a second and then set to 0, not to the value it had before,
    // so the camera is still between shakes.
    if (noise) {
        noise->frequencyGain = 1;
    }
    co_await sk::Seconds(kShakeSeconds);
    if (noise) {
        noise->frequencyGain = 0;
    }
}

void UISecondManager::ShakeCamera() {
    StartRoutine(ScreenShake());
}

// --- Box positions ---

bool UISecondManager::CheckIfSpawned(int num) {
    // Returns true when the number was free and reserves it in the same step; false means it is
    // already taken. A caller that gets true but places nothing must give the number back through
    // RemoveDestroyed.
    if (std::find(spawningList.begin(), spawningList.end(), num) != spawningList.end()) {
        return false;
    }
    spawningList.push_back(num);
    return true;
}

void UISecondManager::RemoveDestroyed(int num) {
    // CheckIfSpawned does not add a number twice, so removing the first match is enough. A number
    // that is not in the list is ignored.
    if (auto it = std::find(spawningList.begin(), spawningList.end(), num);
        it != spawningList.end()) {
        spawningList.erase(it);
    }
}

// --- Schema ---

void UISecondManager::Describe(sk::Schema<UISecondManager>& s) {
    // The player, its weapon manager and the camera noise are left out on purpose of content: they
    // are found or created at run time.
    s.Field("enemies", &UISecondManager::enemies);
    s.Field("enemyCount", &UISecondManager::enemyCount);
    s.Field("player_Chars", &UISecondManager::player_Chars);
    s.Field("playerSpawnPos", &UISecondManager::playerSpawnPos);
    s.Field("wayPoints", &UISecondManager::wayPoints);
    s.Field("cameraController", &UISecondManager::cameraController);
    s.Field("shakingCam", &UISecondManager::shakingCam);
    s.Field("winCondtionsCam", &UISecondManager::winCondtionsCam);
    s.Field("buttons", &UISecondManager::buttons);
    s.Field("images", &UISecondManager::images);
    s.Field("spawningList", &UISecondManager::spawningList);
    s.Field("commentBase", &UISecondManager::commentBase);
    s.Field("spawnParent", &UISecondManager::spawnParent);
    s.Field("enemyFoundedImage", &UISecondManager::enemyFoundedImage);
    s.Field("boxFoundedImage", &UISecondManager::boxFoundedImage);
    s.Field("isLevelEnded", &UISecondManager::isLevelEnded);
    s.Field("bonusDamage", &UISecondManager::bonusDamage);

    s.Method("CreateCharachterAndUseGun", &UISecondManager::CreateCharachterAndUseGun);
    s.Method("Enemy_DeActivate", &UISecondManager::Enemy_DeActivate);
    s.Method("EnemyActivate", &UISecondManager::EnemyActivate);
    s.Method("CheckHowManyEnemy", &UISecondManager::CheckHowManyEnemy);
    s.Method("ChangeWeapon", &UISecondManager::ChangeWeapon);
    s.Method("DeactivateGreenOutline", &UISecondManager::DeactivateGreenOutline);
    s.Method("UpDown", &UISecondManager::UpDown);
    s.Method("ImageItemGoUp", &UISecondManager::ImageItemGoUp);
    s.Method("ShakeCamera", &UISecondManager::ShakeCamera);
    s.Method("SpawnCommentVoid", &UISecondManager::SpawnCommentVoid);
}

}  // namespace skirmish
