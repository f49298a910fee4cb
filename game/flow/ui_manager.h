// The flow manager: the player's persisted progress and settings, and the sequence of levels
// with the screens around them (start screen, countdown, level completed and failed, restart,
// next level). It lives in the start-up scene and survives every scene change, together with
// the screens under its object; a copy that arrives with a later scene removes itself.
#pragma once

#include <string>
#include <vector>

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/content/sprite_asset.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/meta/leader_board_manager.h"
#include "game/player/gun_so.h"
#include "game/tools/debug_controller.h"

namespace skirmish {

class UIManager : public sk::Component {
  public:
    static inline sk::Ref<UIManager> Instance;

    // --- Progress and settings (loaded at creation, written through on every change) ---
    float score = 0;  // total score, also the shop's currency
    int currentLevel = 0;
    int loopCount = 0;  // wraps from the last scene back to loopStartIndex
    int currentLevelRank = 0;
    bool isSoundEnabled = true;
    bool isVibrationEnabled = true;

    sk::Ref<sk::Image> soundField;
    sk::Ref<sk::SpriteAsset> soundOnImage;
    sk::Ref<sk::SpriteAsset> soundOffImage;
    sk::Ref<sk::Image> vibrationField;
    sk::Ref<sk::SpriteAsset> vibrationOnImage;
    sk::Ref<sk::SpriteAsset> vibrationOffImage;
    sk::Ref<sk::Text> hudScore;
    sk::Ref<sk::Text> finalScore;

    // --- Screens ---
    sk::Ref<sk::SceneObject> playScreen;
    sk::Ref<sk::SceneObject> defeatScreen;
    sk::Ref<sk::SceneObject> levelCompletedScreen;
    sk::Ref<sk::SceneObject> levelCompleted;  // children shrink to nothing when a level is left
    sk::Ref<sk::SceneObject> levelFailed;     // likewise
    float fadeInOutDuration = 0.5f;           // seconds per child
    sk::Ref<sk::SceneObject> protectPanel;    // blocks input during transitions

    // --- Level sequence ---
    float inGameScore = 0;   // score of the running level
    int loopStartIndex = 0;  // build index the sequence continues at after the last scene
    bool isRandom = false;   // after the first wrap, next scenes are drawn from the loop range
    bool randomHappening = false;
    std::vector<sk::Ref<sk::SpriteAsset>> finishSprites;
    sk::Ref<sk::Image> congratsImage;
    sk::Ref<LeaderBoardManager> leaderBoardManager;
    sk::Ref<sk::SceneObject> leaderBoardObject;
    sk::Ref<sk::Text> count_back_3_to_1;  // its object's animation controller has trigger "c"
    int counter = 3;
    sk::Ref<GunSO> myFirstCollectedGun;              // the player's starting gun
    sk::Ref<sk::SceneObject> kalanSayisiGameObject;  // remaining-players panel
    sk::Ref<sk::Text> kalanOyuncu;                   // remaining players
    int myKillCount = 0;
    sk::Ref<sk::Text> myKillCountTxt;
    bool oneTimeCreate = false;  // later directors create the player on their first frame
    sk::Ref<sk::SceneObject> bossAppeared;
    sk::Ref<sk::SceneObject> bossDefeated;
    sk::Ref<sk::SceneObject> scoreHudCenter;  // where flying coins aim
    sk::Ref<sk::ObjectTemplate> _coinUIPrefab;
    sk::Ref<sk::SceneObject> closeDebugButtonPanel;  // its button closes the tester panel
    sk::Ref<DebugController> _debugController;

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override;

    // Settings
    void DisableOrEnableSound();
    void DisableOrEnableVibration();
    void ReplaceSoundAndVibrationButton();

    // Level flow
    void StartAllTheGameWithButtn();
    void NextLevelLoaded_3_to_1();
    sk::TimedRoutine CountFor3();
    sk::TimedRoutine StartGame();
    sk::TimedRoutine ProtectScreen();
    sk::TimedRoutine LevelFaileCorotine();
    void ScoreAdd(float a);
    void LevelCompleted();
    void LevelFailed();
    void RestartLevel();
    void NextLevel();
    void LeaderBoardCount();
    void UpdateMyKillCount();
    void SceneLoaded(int buildIndex);
    // Controls may be bound to these; they do nothing.
    void GameStart() {}
    void deneme() {}
    void deneme2() {}

    static void Describe(sk::Schema<UIManager>& s);

  private:
    void LoadProgress();
    void BindCloseDebugButton();
    void ShrinkLevelScreens();
    int NextSceneIndex();
};

}  // namespace skirmish
