// Sections: creation and settings · first frame and scene loads · countdown and start of play ·
// score · level completed and failed · restart and next level · panels and counters · schema.
#include "game/flow/ui_manager.h"

#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/camera/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/device/sound.h"
#include "engine/scene/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/flow/events.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_second_manager.h"
#include "game/presentation/helper.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

constexpr float kCountdownStep = 1.f;    // seconds each number shows
constexpr float kStartDelay = 0.5f;      // real seconds from the end of the countdown to play
constexpr float kDefeatDelay = 2.f;      // seconds from the player's death to the defeat screen
constexpr float kProtectDuration = 3.f;  // seconds the protect panel blocks input
constexpr int kFirstRank = 600;
constexpr int kFirstGunDamage = 10;  // the starting gun's damage, restored at every countdown

void Show(const sk::Ref<sk::SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Write(const sk::Ref<sk::Text>& label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

// Null when there is no main camera or its object carries no listener, so callers test the result
// before using it.
sk::AudioListener* MainListener() {
    sk::Camera* camera = sk::Camera::main();
    return camera ? camera->object().GetComponent<sk::AudioListener>() : nullptr;
}

// The store's int key written when absent, then read.
int IntWithDefault(std::string_view key, int firstRun) {
    // The test is for presence, not value: a stored 0 (sound switched off, say) is kept, and
    // firstRun is written only while the key is missing.
    if (!sk::SettingsStore::HasKey(key)) {
        sk::SettingsStore::SetInt(key, firstRun);
    }
    return sk::SettingsStore::GetInt(key);
}

}  // namespace

// --- Creation and settings ---

void UIManager::OnCreate() {
    // The first manager keeps the Instance slot for good and a later copy removes its own object.
    // Whatever holds on to the manager across scenes therefore keeps the one with the live
    // progress.
    if (Instance) {
        engine().Destroy(&object());
    } else {
        Instance = this;
        engine().KeepAcrossLoads(&object());
    }
    LoadProgress();
}

// Brings the stored progress into the fields and writes first-run values for missing keys. The
// rank only gets its starting value in the store here; the currentLevelRank field is filled by
// LeaderBoardCount. Both score labels start with the total.
void UIManager::LoadProgress() {
    if (!sk::SettingsStore::HasKey(StoreKeys::kCurrentLevelRank)) {
        sk::SettingsStore::SetInt(StoreKeys::kCurrentLevelRank, kFirstRank);
    }
    score = sk::SettingsStore::GetFloat(StoreKeys::kScore);
    Write(hudScore, sk::FormatGeneral(score));
    Write(finalScore, sk::FormatGeneral(score));
    currentLevel = IntWithDefault(StoreKeys::kLevel, 1);
    loopCount = IntWithDefault(StoreKeys::kLoopCount, 0);
    // Only a stored 1 counts as on; another number reads as off.
    isVibrationEnabled = IntWithDefault(StoreKeys::kVibration, 1) == 1;
    isSoundEnabled = IntWithDefault(StoreKeys::kSound, 1) == 1;
}

void UIManager::OnEnabled() {
    engine().sceneLoaded().Subscribe(this, &UIManager::SceneLoaded);
}

void UIManager::OnDisabled() {
    engine().sceneLoaded().Unsubscribe(this, &UIManager::SceneLoaded);
}

void UIManager::DisableOrEnableSound() {
    // Flipped from the listener's own state, not set from the flag: when the two disagree they
    // keep disagreeing.
    if (sk::AudioListener* listener = MainListener()) {
        listener->setEnabled(!listener->isActiveAndEnabled());
    }
    // The flag flips and is stored even when no listener was found. It has to change before the
    // button is redrawn, since the picture is chosen from the flag.
    isSoundEnabled = !isSoundEnabled;
    sk::SettingsStore::SetInt(StoreKeys::kSound, isSoundEnabled ? 1 : 0);
    ReplaceSoundAndVibrationButton();
}

void UIManager::DisableOrEnableVibration() {
    isVibrationEnabled = !isVibrationEnabled;
    sk::SettingsStore::SetInt(StoreKeys::kVibration, isVibrationEnabled ? 1 : 0);
    ReplaceSoundAndVibrationButton();
}

// Only redraws the two pictures from the flags and changes no setting, so a caller updates the
// flag first.
void UIManager::ReplaceSoundAndVibrationButton() {
    if (soundField) {
        soundField->sprite = isSoundEnabled ? soundOnImage : soundOffImage;
    }
    if (vibrationField) {
        vibrationField->sprite = isVibrationEnabled ? vibrationOnImage : vibrationOffImage;
    }
}

// --- First frame and scene loads ---

void UIManager::OnFirstFrame() {
    // The level number outgrows the scene list, so the remainder picks the build index: with 10
    // scenes, level 3 loads index 3 and level 12 loads index 2. The scene list must not be empty,
    // or this divides by zero.
    engine().LoadScene(currentLevel % engine().scenes().count());
    BindCloseDebugButton();
    Show(playScreen, true);
    Show(kalanSayisiGameObject, false);
    if (UISecondManager* director = UISecondManager::instance.get()) {
        Write(kalanOyuncu, std::to_string(director->enemyCount));
    }
}

void UIManager::BindCloseDebugButton() {
    sk::Button* close =
        closeDebugButtonPanel ? closeDebugButtonPanel->GetComponent<sk::Button>() : nullptr;
    if (!close || !_debugController) {
        return;
    }
    // The lambda holds its own copy of the reference and tests it at each press, because the panel
    // may be gone by the time the button is used.
    close->onClick.AddListener([panel = _debugController] {
        if (panel) {
            panel->CloseDebug();
        }
    });
}

void UIManager::SceneLoaded(int /*buildIndex*/) {
    if (_debugController) {
        _debugController->CloseDebug();
    }
    // On level 1 the saved sound setting is applied to the listener and the buttons are redrawn to
    // match; on later levels this step is skipped.
    if (currentLevel == 1) {
        if (sk::AudioListener* listener = MainListener()) {
            listener->setEnabled(isSoundEnabled);
        }
        ReplaceSoundAndVibrationButton();
    }
    // The scale is reset for each loaded scene, so a slowed or stopped clock does not carry over
    // from the one before.
    sk::Time::setTimeScale(1);
    // The director's first frame can ask for the player as well. CreateCharachterAndUseGun returns
    // at once when a player exists, so whichever call comes second does nothing.
    if (currentLevel >= 1) {
        if (UISecondManager* director = UISecondManager::instance.get()) {
            director->CreateCharachterAndUseGun();
        }
    }
    Show(kalanSayisiGameObject, true);
}

// --- Countdown and start of play ---

void UIManager::StartAllTheGameWithButtn() {
    // The start button's path loads no scene and raises no event itself: the scene is loaded
    // already, and LevelStartedEvent follows from StartGame once the countdown is over.
    Show(kalanSayisiGameObject, true);
    Show(playScreen, false);
    NextLevelLoaded_3_to_1();
}

// Shared by the start button, restart and next level. The counter must be back at 3 before the
// routine starts, because CountFor3 shows it straight away and leaves it at 0 when it ends.
void UIManager::NextLevelLoaded_3_to_1() {
    if (count_back_3_to_1) {
        count_back_3_to_1->object().SetActive(true);
    }
    counter = 3;
    // The damage is written on the gun object itself, which this manager keeps across levels, so a
    // change made during one level would otherwise last into the next.
    if (myFirstCollectedGun) {
        myFirstCollectedGun->damageAmount = kFirstGunDamage;
    }
    StartRoutine(CountFor3());
}

// One run shows one number and then starts another run for the next. From counter 3 the runs show
// 3, 2, 1 and 0, the last with the Go cue, so play is released after about four seconds.
sk::TimedRoutine UIManager::CountFor3() {
    // The director is looked up and its fighters are held again in each run, not just the first,
    // so fighters that appeared since the last number are held too.
    if (UISecondManager* director = UISecondManager::instance.get()) {
        director->Enemy_DeActivate();
    }
    float elapsed = 0;
    Write(count_back_3_to_1, std::to_string(counter));
    sk::Sound::Play(counter > 0 ? sk::SoundCue::Countdown : sk::SoundCue::Go);
    // Waits at least one frame. The part of the last frame beyond one second is dropped, so at low
    // frame rates a number stays slightly longer.
    while (elapsed < kCountdownStep) {
        co_await sk::NextFrame();
        elapsed += sk::Time::deltaTime();
    }
    if (counter <= 0) {
        if (count_back_3_to_1) {
            count_back_3_to_1->object().SetActive(false);
        }
        // StartGame waits before it raises its event, so the fighters are enabled here about half
        // a second ahead of LevelStartedEvent.
        StartRoutine(StartGame());
        if (UISecondManager* director = UISecondManager::instance.get()) {
            director->EnemyActivate();
        }
        co_return;
    }
    --counter;
    // The next number is written before the trigger, so the animation plays on the new text. The
    // opening 3 gets no trigger from here.
    Write(count_back_3_to_1, std::to_string(counter));
    if (count_back_3_to_1) {
        if (auto* animation = count_back_3_to_1->object().GetComponent<sk::AnimationController>()) {
            animation->SetTrigger(TagManager::COUNTDOWN_TRIGGER);
        }
    }
    StartRoutine(CountFor3());
}

sk::TimedRoutine UIManager::StartGame() {
    // Waits in real time, unlike the defeat delay, which uses sk::Seconds.
    co_await sk::RealSeconds(kStartDelay);
    Events::LevelStartedEvent.Raise();
}

// --- Score ---

void UIManager::ScoreAdd(float a) {
    // Changes the total directly and leaves inGameScore alone. A negative amount lowers the total,
    // and there is no floor at zero, so a caller that spends must check the balance first.
    score += a;
    Write(hudScore, sk::FormatRounded(score));
    sk::SettingsStore::SetFloat(StoreKeys::kScore, score);
}

// --- Level completed and failed ---

void UIManager::LevelCompleted() {
    randomHappening = isRandom;
    // Raised before the score and level change, so a subscriber that reads them here still sees
    // the values from before the win.
    Events::LevelCompletedEvent.Raise();
    // The level's points join the total, but the final label shows the level alone: a total of 120
    // and a level score of 30 give 150 on the HUD and 30 on the screen. inGameScore stays as it is
    // until NextLevel clears it, so a second call for the same level would add it again.
    score += inGameScore;
    Write(hudScore, sk::FormatGeneral(score));
    Write(finalScore, sk::FormatGeneral(inGameScore));
    Show(levelCompletedScreen, true);
    Show(kalanSayisiGameObject, false);
    sk::Sound::Play(sk::SoundCue::Win);
    sk::SettingsStore::SetFloat(StoreKeys::kScore, score);
    // The new level is stored now, not when the next-level button is pressed, so a player who
    // quits on this screen resumes at the following level.
    ++currentLevel;
    sk::SettingsStore::SetInt(StoreKeys::kLevel, currentLevel);

    const int n = engine().scenes().count();
    const int active = engine().activeSceneIndex();
    const bool atLoopPoint = active % n == currentLevel + (loopStartIndex * loopCount) % n;
    if ((atLoopPoint || randomHappening) && congratsImage && !finishSprites.empty()) {
        // The upper bound of the integer Range is exclusive: five sprites give 0 to 4. The list
        // was tested for being empty just above. The native size is set after the sprite, since it
        // is taken from the picture shown.
        const int pick = sk::Random::Range(0, static_cast<int>(finishSprites.size()));
        congratsImage->sprite = finishSprites[static_cast<size_t>(pick)];
        congratsImage->SetNativeSize();
    }
}

void UIManager::LevelFailed() {
    StartRoutine(LevelFaileCorotine());
}

sk::TimedRoutine UIManager::LevelFaileCorotine() {
    co_await sk::Seconds(kDefeatDelay);
    // A lost level's points are dropped without ever reaching the total, so both labels show the
    // total as it stood and nothing needs storing.
    inGameScore = 0;
    Write(hudScore, sk::FormatGeneral(score));
    Write(finalScore, sk::FormatGeneral(score));
    Show(defeatScreen, true);
    Show(kalanSayisiGameObject, false);
    sk::Sound::Play(sk::SoundCue::Lose);
}

// --- Restart and next level ---

void UIManager::ShrinkLevelScreens() {
    // The three routines run side by side while the caller goes on to load the scene. Both result
    // screens are shrunk, so the caller need not know which of them was showing.
    StartRoutine(ProtectScreen());
    StartRoutine(Helper::FadeIn(sk::Vector3{0, 0, 0}, levelCompleted, fadeInOutDuration));
    StartRoutine(Helper::FadeIn(sk::Vector3{0, 0, 0}, levelFailed, fadeInOutDuration));
}

// Loads the active scene again and leaves currentLevel as it is. inGameScore is not cleared here
// because the defeat routine has done that. LevelStartedEvent is raised at once and again by
// StartGame after the countdown, so subscribers must cope with hearing it twice.
void UIManager::RestartLevel() {
    ShrinkLevelScreens();
    engine().LoadScene(engine().activeSceneIndex());
    Events::LevelStartedEvent.Raise();
    NextLevelLoaded_3_to_1();
}

void UIManager::NextLevel() {
    ShrinkLevelScreens();
    // NextSceneIndex reads the active scene and may advance loopCount, so it is called exactly
    // once, before the load can change which scene is active.
    engine().LoadScene(NextSceneIndex());
    // Tells the directors of the scenes from here on to create the player on their own first
    // frame.
    oneTimeCreate = true;
    inGameScore = 0;
    Events::StopConfettiesEvent.Raise();
    Events::LevelStartedEvent.Raise();
    NextLevelLoaded_3_to_1();
}

// Picks the scene after the active one and counts the wraps. With 10 scenes and loopStartIndex 2,
// active 4 leads to 5, while active 9 is the last: loopCount goes up by one, is stored, and the
// result is 2. Not a plain query, since a wrap changes the stored progress.
int UIManager::NextSceneIndex() {
    const int n = engine().scenes().count();
    const int active = engine().activeSceneIndex();
    if (active + 1 >= n) {
        ++loopCount;
        sk::SettingsStore::SetFloat(StoreKeys::kScore, score);
        sk::SettingsStore::SetInt(StoreKeys::kLoopCount, loopCount);
        return loopStartIndex;
    }
    // The first pass runs in order even when isRandom is set; drawing starts after one wrap.
    if (isRandom && loopCount >= 1) {
        // With 10 scenes and loopStartIndex 2 this draws 2 to 9. If 4 is active, a drawn 4 becomes
        // 5, so 5 comes up twice as often as the others. loopStartIndex must be below the scene
        // count for the range to hold anything.
        const int drawn = sk::Random::Range(loopStartIndex, n);
        // Never the active scene again; active + 1 exists since active is not the last.
        return drawn == active ? drawn + 1 : drawn;
    }
    return active + 1;
}

// --- Panels and counters ---

sk::TimedRoutine UIManager::ProtectScreen() {
    Show(protectPanel, true);
    float elapsed = 0;
    while (elapsed < kProtectDuration) {
        // Time is added before the wait, so the frame in which the panel appears counts towards
        // the three seconds.
        elapsed += sk::Time::deltaTime();
        co_await sk::NextFrame();
    }
    Show(protectPanel, false);
}

void UIManager::LeaderBoardCount() {
    StartRoutine(Helper::FadeIn(sk::Vector3{1, 1, 1}, leaderBoardObject, fadeInOutDuration));
    // The upper bound is exclusive, so the rank improves by 7 to 12 places a call: the first takes
    // 600 to between 588 and 593. Storing the result makes the next call continue from there.
    currentLevelRank =
        sk::SettingsStore::GetInt(StoreKeys::kCurrentLevelRank) - sk::Random::Range(7, 13);
    sk::SettingsStore::SetInt(StoreKeys::kCurrentLevelRank, currentLevelRank);
    if (leaderBoardManager) {
        leaderBoardManager->ChangeTheRankOfUser(currentLevelRank);
    }
}

// Only copies the number to the label; code that changes myKillCount has to call this afterwards.
void UIManager::UpdateMyKillCount() {
    Write(myKillCountTxt, std::to_string(myKillCount));
}

// --- Schema ---

void UIManager::Describe(sk::Schema<UIManager>& s) {
    // The strings are the names under which content and controls refer to the members. Renaming a
    // member in C++ is harmless as long as its string stays the same.
    s.Field("soundField", &UIManager::soundField);
    s.Field("soundOnImage", &UIManager::soundOnImage);
    s.Field("soundOffImage", &UIManager::soundOffImage);
    s.Field("vibrationField", &UIManager::vibrationField);
    s.Field("vibrationOnImage", &UIManager::vibrationOnImage);
    s.Field("vibrationOffImage", &UIManager::vibrationOffImage);
    s.Field("hudScore", &UIManager::hudScore);
    s.Field("finalScore", &UIManager::finalScore);
    s.Field("playScreen", &UIManager::playScreen);
    s.Field("defeatScreen", &UIManager::defeatScreen);
    s.Field("levelCompletedScreen", &UIManager::levelCompletedScreen);
    s.Field("levelCompleted", &UIManager::levelCompleted);
    s.Field("levelFailed", &UIManager::levelFailed);
    s.Field("fadeInOutDuration", &UIManager::fadeInOutDuration).Range(0.1f, 5);
    s.Field("protectPanel", &UIManager::protectPanel);
    // Only the lower end is checked here; that the index lies below the number of scenes is up to
    // the content.
    s.Field("loopStartIndex", &UIManager::loopStartIndex).Min(0);
    s.Field("isRandom", &UIManager::isRandom);
    s.Field("finishSprites", &UIManager::finishSprites);
    s.Field("congratsImage", &UIManager::congratsImage);
    s.Field("leaderBoardManager", &UIManager::leaderBoardManager);
    s.Field("leaderBoardObject", &UIManager::leaderBoardObject);
    s.Field("count_back_3_to_1", &UIManager::count_back_3_to_1);
    s.Field("myFirstCollectedGun", &UIManager::myFirstCollectedGun);
    s.Field("kalanSayisiGameObject", &UIManager::kalanSayisiGameObject);
    s.Field("kalanOyuncu", &UIManager::kalanOyuncu);
    s.Field("myKillCountTxt", &UIManager::myKillCountTxt);
    s.Field("bossAppeared", &UIManager::bossAppeared);
    s.Field("bossDefeated", &UIManager::bossDefeated);
    s.Field("scoreHudCenter", &UIManager::scoreHudCenter);
    s.Field("_coinUIPrefab", &UIManager::_coinUIPrefab);
    s.Field("closeDebugButtonPanel", &UIManager::closeDebugButtonPanel);
    s.Field("_debugController", &UIManager::_debugController);
    // Working state, for probes and the inspector: what content gives here is replaced at
    // creation (progress is loaded from the store) or by the flow itself.
    s.Field("score", &UIManager::score);
    s.Field("currentLevel", &UIManager::currentLevel);
    s.Field("loopCount", &UIManager::loopCount);
    s.Field("currentLevelRank", &UIManager::currentLevelRank);
    s.Field("isSoundEnabled", &UIManager::isSoundEnabled);
    s.Field("isVibrationEnabled", &UIManager::isVibrationEnabled);
    s.Field("inGameScore", &UIManager::inGameScore);
    s.Field("randomHappening", &UIManager::randomHappening);
    s.Field("counter", &UIManager::counter);
    s.Field("myKillCount", &UIManager::myKillCount);
    s.Field("oneTimeCreate", &UIManager::oneTimeCreate);

    s.Method("DisableOrEnableSound", &UIManager::DisableOrEnableSound);
    s.Method("DisableOrEnableVibration", &UIManager::DisableOrEnableVibration);
    s.Method("ReplaceSoundAndVibrationButton", &UIManager::ReplaceSoundAndVibrationButton);
    s.Method("StartAllTheGameWithButtn", &UIManager::StartAllTheGameWithButtn);
    s.Method("NextLevelLoaded_3_to_1", &UIManager::NextLevelLoaded_3_to_1);
    s.Method("ScoreAdd", &UIManager::ScoreAdd);
    s.Method("LevelCompleted", &UIManager::LevelCompleted);
    s.Method("LevelFailed", &UIManager::LevelFailed);
    s.Method("RestartLevel", &UIManager::RestartLevel);
    s.Method("NextLevel", &UIManager::NextLevel);
    s.Method("LeaderBoardCount", &UIManager::LeaderBoardCount);
    s.Method("UpdateMyKillCount", &UIManager::UpdateMyKillCount);
    // Registered although their bodies are empty, so a control bound to one of these names still
    // finds a method.
    s.Method("GameStart", &UIManager::GameStart);
    s.Method("deneme", &UIManager::deneme);
    s.Method("deneme2", &UIManager::deneme2);
}

}  // namespace skirmish
