/*
 * SetUpName writes the text and starts EraseComments, which waits and then lowers the label's
 * alpha frame by frame. Without a label a warning is logged, and the routine ends after its first
 * wait.
 */
#include "game/presentation/comment_handler.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace skirmish {
namespace {

constexpr float kShownTime = 1.5f;
constexpr float kFadeTime = 2.5f;

}  // namespace

void CommentHandler::SetUpName(std::string name) {
    _name = std::move(name);
    if (sk::Text* label = _id.get()) {
        label->setText(_name + " : Joined");
    } else {
        sk::Log::Warning("comment without a label on " + object().name());
    }
    StartRoutine(EraseComments());
}

sk::TimedRoutine CommentHandler::EraseComments() {
    co_await sk::Seconds(kShownTime);
    float elapsedTime = 0;
    if (!_id) {
        co_return;
    }
    // The starting colour is kept so that each frame fades from the same alpha; from 1, it is 0.5
    // after 1.25 s. Fading from the current alpha would compound.
    const sk::Color a = _id->color;
    while (elapsedTime < kFadeTime) {
        elapsedTime += sk::Time::deltaTime();
        // Fetched anew each pass, since the label may be destroyed between frames.
        sk::Text* label = _id.get();
        if (!label) {
            co_return;
        }
        sk::Color faded = a;
        faded.a = sk::LerpFloat(a.a, 0, elapsedTime / kFadeTime);
        label->color = faded;
        co_await sk::NextFrame();
    }
}

void CommentHandler::Describe(sk::Schema<CommentHandler>& s) {
    s.Field("_id", &CommentHandler::_id).Required();
    s.Method("SetUpName", &CommentHandler::SetUpName);
}

}  // namespace skirmish
