// The arena director of one level scene: holds and releases the fighters around the countdown,
// creates the player's character, counts opponent deaths down to the win sequence, and owns the
// level's shared lists, the weapon buttons, the comment feed and the camera shake. It lives and
// dies with its scene; the last one created is `instance`.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/content/sprite_asset.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/flow/camera_controller.h"
#include "game/player/player_weapon_manager.h"

namespace skirmish {

class UISecondManager : public sk::Component {
  public:
    static inline sk::Ref<UISecondManager> instance;

    std::vector<sk::Ref<sk::SceneObject>> enemies;          // held still and released as a group
    int enemyCount = 0;                                     // opponents that must die; counts down
    sk::Ref<sk::SceneObject> player;                        // the player's character once created
    std::vector<sk::Ref<sk::ObjectTemplate>> player_Chars;  // indexed by the shop's choice "_"
    sk::Ref<sk::Transform> playerSpawnPos;                  // the spawn point on level 1
    std::vector<sk::Ref<sk::Transform>> wayPoints;
    sk::Ref<PlayerWeaponManager> playerWeaponManager;  // found in the created character
    sk::Ref<CameraController> cameraController;        // follows the character once created
    sk::Ref<sk::VirtualCamera> shakingCam;
    sk::Ref<sk::CameraNoise> noise;  // of shakingCam, taken on the first frame
    sk::Ref<sk::VirtualCamera> winCondtionsCam;
    bool isLevelEnded = false;
    std::vector<sk::Ref<sk::Button>> buttons;  // weapon buttons, one per inventory slot
    std::vector<sk::Ref<sk::Image>> images;    // their green outlines, same order
    int bonusDamage = 0;                       // added to every hit of the player's bullets
    std::vector<int> spawningList;             // way point indices taken by a box
    sk::Ref<sk::ObjectTemplate> commentBase;
    sk::Ref<sk::Transform> spawnParent;  // the comment feed
    sk::Ref<sk::SceneObject> enemyFoundedImage;
    sk::Ref<sk::SceneObject> boxFoundedImage;

    // Opponents read `instance` when they are created, wherever the director stands in its
    // scene.
    bool CreatedAheadOfItsScene() const override { return true; }
    void OnCreate() override;
    void OnFirstFrame() override;

    void CreateCharachterAndUseGun();
    void Enemy_DeActivate();
    void EnemyActivate();
    void CheckHowManyEnemy();
    sk::TimedRoutine FreezTheGame();

    // A gun has joined the inventory: its button lights up with the gun's picture.
    void ActivateButtonsAndChangeSprite(sk::Ref<sk::SpriteAsset> image);
    void ChangeWeapon(int index);
    void DeactivateGreenOutline(int index);
    void UpDown(int index);
    void ImageItemGoUp(int index);
    void GlowUI(sk::Vector3 position);

    // One comment item joins the feed 0.9 to 2.5 s later; several run side by side.
    sk::TimedRoutine SpawnComments(std::string name);
    void SpawnCommentVoid(std::string name);

    sk::TimedRoutine ScreenShake();
    void ShakeCamera();

    bool CheckIfSpawned(int num);
    void RemoveDestroyed(int num);

    static void Describe(sk::Schema<UISecondManager>& s);

  private:
    void SetFightersEnabled(bool enabled);
    void ShowRemaining() const;  // the flow manager's remaining-players label
};

}  // namespace skirmish
