// Where a patrol heads: one of the opponent's own way points, or the director's when it has
// none, drawn afresh on every visit.
#include <gtest/gtest.h>

#include <set>

#include "game/enemies/states/enemy_patrolling_state.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skirmish::enemy_test {
namespace {

std::set<float> DrawnOver(EnemyPatrollingState& patrol, sk::AnimationController& model,
                          int visits) {
    std::set<float> xs;
    for (int i = 0; i < visits; ++i) {
        patrol.OnStateEnter(model);
        xs.insert(patrol.targetPatrolingPos.x);
        patrol.OnStateExit(model);
    }
    return xs;
}

TEST_F(EnemyTest, WithoutWayPointsOfItsOwnAPatrolDrawsTheDirectorsOnEveryVisit) {
    Opponent o = Make(false);
    EnemyPatrollingState patrol;
    EXPECT_EQ(DrawnOver(patrol, *o.animator, 40), (std::set<float>{10, 20}));
    EXPECT_EQ(o.root->GetComponent<sk::NavAgent>()->destination().x,
              o.root->transform().position().x);
}

TEST_F(EnemyTest, AnOpponentsOwnWayPointsComeBeforeTheDirectors) {
    Opponent o = Make(false);
    sk::SceneObject* own = engine.CreateObject("own");
    own->transform().setPosition({-5, 0, 0});
    o.controller->WayPoints = {&own->transform()};
    EnemyPatrollingState patrol;
    EXPECT_EQ(DrawnOver(patrol, *o.animator, 5), (std::set<float>{-5}));
}

}  // namespace
}  // namespace skirmish::enemy_test
