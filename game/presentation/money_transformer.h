// Money earned at a point of the arena becomes ten icons over that point on the screen; they fly
// one after another to the score label and each adds its share of the amount as it lands.
// Started by SpawnMoneyEvent.
#pragma once

#include <vector>

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace skirmish {

class MoneyTransformer : public sk::Component {
  public:
    static constexpr int kIcons = 10;

    sk::Ref<sk::ObjectTemplate> money2D;  // banknote icon
    sk::Ref<sk::ObjectTemplate> coin2D;   // coin icon
    sk::Vector3 scaleOfCoinOrMoney = sk::Vector3::one();
    bool isCoin = true;
    sk::Ref<sk::ObjectTemplate> objectToSpawn;  // chosen from the two at creation

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Ten icons over `position` (a world point), under the flow manager's score label.
    void SpawnMoney(sk::Vector3 position, float moneyCount);
    sk::TimedRoutine SendMoneys(std::vector<sk::Ref<sk::SceneObject>> moneys, float moneyCount);

    static void Describe(sk::Schema<MoneyTransformer>& s);
};

}  // namespace skirmish
