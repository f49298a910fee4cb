// The leaderboard of the level-completed screen: a list of invented bot players built from
// pooled rows around the player's hidden rank, a placeholder row at the player's place, and a
// separate "You" row that counts to the new rank and score. The list is rebuilt at every
// leaderboard step of the flow manager.
#pragma once

#include <string_view>
#include <vector>

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/content/sprite_asset.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"

namespace skirmish {

class LeaderBoardManager : public sk::Component {
  public:
    static constexpr std::string_view kPoolTag = "leaderboard";

    sk::Ref<sk::ObjectTemplate> onePersonScorePrefYou;  // marks the player's place
    sk::Ref<sk::SceneObject> parent;                    // the list's content; rows go under it
    sk::Ref<sk::SceneObject> queueContents;             // its children are freed at a rebuild
    int totalListCount = 600;                           // T, the modelled list's length [>= 1]
    sk::Ref<sk::SceneObject> youButSliding;             // the "You" row, with NamesAndScores
    std::vector<sk::Ref<sk::SpriteAsset>> countryImages;
    sk::Ref<sk::ScrollView> myScrollRect;  // found among the children on the first frame
    sk::Ref<sk::SceneObject> you;          // the placeholder of the last rebuild

    void OnFirstFrame() override;

    void ChangeTheRankOfUser(int userNewRank);
    void InitializeAllTheCharaters();
    static std::string_view randomNameGenerator();
    void ClearChildren();
    sk::TimedRoutine TextChangerForRank(sk::Ref<sk::SceneObject> youTxt, int newRank, int newScore);

    // What the shown rank adds to a list position for hidden rank r.
    static int RankAddend(int hiddenRank);

    static void Describe(sk::Schema<LeaderBoardManager>& s);

  private:
    // A pooled row under `parent` showing rank n and score s; nullptr when none is left.
    sk::SceneObject* FillRow(int rankNumber, int scoreNumber);
    void GiveRandomFlag(sk::SceneObject& row) const;
    // Rows the pool can lend at most in one fill: asking for more would find every row in use,
    // which empties the pool for good.
    int RowsAvailable() const;

    // The last rebuild's scrolling and counting: a new rebuild replaces them.
    sk::RoutineId focusRoutine_ = 0;
    sk::RoutineId countRoutine_ = 0;
};

}  // namespace skirmish
