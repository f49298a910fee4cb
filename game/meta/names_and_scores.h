// One row of the leaderboard: the three labels and the flag set on the row template.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace skirmish {

class NamesAndScores : public sk::Component {
  public:
    sk::Ref<sk::Image> countryImage;

    sk::Text* Rank() const { return rank.get(); }
    sk::Text* Name() const { return name.get(); }
    sk::Text* Score() const { return score.get(); }
    void SetRank(sk::Text* label) { rank = label; }
    void SetName(sk::Text* label) { name = label; }
    void SetScore(sk::Text* label) { score = label; }

    static void Describe(sk::Schema<NamesAndScores>& s);

  private:
    sk::Ref<sk::Text> rank;  // "#" and the number
    sk::Ref<sk::Text> name;
    sk::Ref<sk::Text> score;
};

}  // namespace skirmish
