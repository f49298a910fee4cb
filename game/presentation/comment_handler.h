// One line of the arena's comment feed ("Mary : Joined"): shown for a while, then faded out.
// The faded item stays in the feed; whoever fills the feed owns its lifetime.
#pragma once

#include <string>

#include "engine/content/schema.h"
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

namespace skirmish {

class CommentHandler : public sk::Component {
  public:
    sk::Ref<sk::Text> _id;  // the label that shows the comment
    std::string _name;

    // Shows the comment and starts its fade-out.
    void SetUpName(std::string name);
    // 1.5 s at the label's colour, then its alpha goes linearly to 0 over 2.5 s of scaled time.
    sk::TimedRoutine EraseComments();

    static void Describe(sk::Schema<CommentHandler>& s);
};

}  // namespace skirmish
