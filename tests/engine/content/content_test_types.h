// Component and asset types the content tests load, clone and probe: one field of every kind.
#pragma once

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/sprite_asset.h"
#include "engine/content/type_registry.h"

namespace sk::test {

// Lifecycle calls and method calls of the test components, as "<object>.<call>".
std::vector<std::string>& Journal();

enum class Stance { Idle, Guard, Charge };
void Describe(EnumSchema<Stance>& s);

struct Waypoint {
    Ref<Transform> point;
    float wait = 0.5f;  // at least 0
    static void Describe(RecordSchema<Waypoint>& s);
};

class Prize final : public Asset {
  public:
    int count = 1;  // at least 1
    Ref<SpriteAsset> icon;
    Ref<ObjectTemplate> spawn;
    Ref<Prize> next;
    static void Describe(Schema<Prize>& s);
};

class Sentry final : public Component {
  public:
    int ammo = 3;
    float range = 2.5f;
    bool armed = true;
    std::string callsign = "alpha";
    Vector2 size{1, 2};
    Vector3 aim{0, 0, 1};
    Color tint{1, 0, 0, 1};
    LayerMask targets;
    Stance stance = Stance::Idle;
    Ref<SceneObject> partner;
    Ref<Transform> muzzle;
    Ref<Sentry> buddy;
    Ref<ObjectTemplate> shell;
    Ref<SpriteAsset> badge;
    Ref<Prize> prize;
    std::vector<Ref<Transform>> patrol;
    std::vector<Waypoint> route;
    std::vector<std::string> phrases;
    EventBinding onAlarm;
    ContentPath manual;

    int shots = 0;  // run-time state, not in the schema

    void OnCreate() override { Note("OnCreate"); }
    void OnEnabled() override { Note("OnEnabled"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void Fire();
    void Reload(int rounds);
    void Aim(float degrees);
    void Say(std::string words);
    void Arm(bool on);

    static void Describe(Schema<Sentry>& s);

  private:
    void Note(const std::string& what);
};

// A second component type, for references that pick a component on an object.
class Beacon final : public Component {
  public:
    Ref<Transform> target;
    void Ping();
    static void Describe(Schema<Beacon>& s);
};

// A component whose fields declare limits of every kind.
class Gauge final : public Component {
  public:
    int notches = 4;                   // at least 1
    float level = 0.5f;                // from 0 to 1
    float load = 0;                    // at most 0.1
    float angle = 90;                  // more than 0 and less than 180
    Vector2 anchor{0.5f, 0.5f};        // components from 0 to 1
    std::string label = "dial";        // non-empty
    std::vector<int> marks;            // each at least 0
    std::vector<Ref<Transform>> pins;  // non-empty, each required
    std::vector<Waypoint> stops;       // each wait at least 0
    Ref<Transform> needle;             // required
    static void Describe(Schema<Gauge>& s);
};

void RegisterTestTypes();

// Content held in memory with a small build.json (layers Default, Player 8, Enemy 9).
std::unique_ptr<MemorySource> TestSource(std::vector<std::string> scenes = {"scenes/a.json"});

// Loads `files` (path, text) over TestSource(); each error as a line.
std::vector<std::string> LoadErrors(const std::vector<std::pair<std::string, std::string>>& files,
                                    std::unique_ptr<Content>* content = nullptr);

// The repository's own content folder.
std::string RepoContentDir();

}  // namespace sk::test
