#include "app/sim/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/on_screen_joystick.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/paths.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace sk {
namespace {

constexpr double kLookEvery = 0.2;      // seconds between looks: a person's glance
constexpr double kStandPatience = 2.5;  // standing with no hit landing before closing in
constexpr double kCloseInFor = 0.8;
constexpr double kQuietFor = 10;
constexpr double kRoamFor = 3;
constexpr double kPressAgainAfter = 4;  // a press that changed nothing is tried again
constexpr float kArrived = 0.4f;        // near enough to a path corner to take the next
constexpr float kWanderReach = 8.f;
constexpr double kGiveUpFor = 60;
constexpr double kStuckFor = 1.5;
constexpr double kRetreatFor = 2;
constexpr double kFightFor = 5;
constexpr float kStuckMoves = 0.3f;

const char* ShopCharacter(int index) {
    static constexpr const char* kPaths[] = {
        "Canvas/ShopScreen/Characters/Character0", "Canvas/ShopScreen/Characters/Character1",
        "Canvas/ShopScreen/Characters/Character2", "Canvas/ShopScreen/Characters/Character3",
        "Canvas/ShopScreen/Characters/Character4", "Canvas/ShopScreen/Characters/Character5"};
    return kPaths[index];
}
constexpr int kShopCharacters = 6;

}  // namespace

Autopilot::Autopilot(Engine& engine, Trace& trace, uint64_t seed)
    : engine_(engine), trace_(trace), eyes_(engine), random_(seed) {}

void Autopilot::Joystick(float x, float y) {
    if (x == stickX_ && y == stickY_) {
        return;
    }
    OnScreenJoystick* stick = OnScreenJoystick::Live();
    if (!stick) {
        return;
    }
    stickX_ = x;
    stickY_ = y;
    stick->SetAxes(x, y);
    nlohmann::ordered_json fields = {{"joystick", {x, y}}};
    if (x != 0 || y != 0) {
        fields["toward"] = {goal_.x, goal_.z};
    }
    trace_.Write("autopilot", std::move(fields));
}

bool Autopilot::PressWhenReady(double now, SceneObject* button) {
    if (!button || now < screenSince_ + reaction_ ||
        (button == lastPressed_ && now < lastPressAt_ + kPressAgainAfter)) {
        return false;
    }
    lastPressed_ = button;
    lastPressAt_ = now;
    trace_.Write("autopilot", {{"press", PathOf(*button)}});
    button->GetComponent<Button>()->Click();
    // The next press on the same screen takes its own moment.
    screenSince_ = now;
    reaction_ = std::uniform_real_distribution<double>(0.3, 0.9)(random_);
    return true;
}

void Autopilot::Step(double now) {
    if (now < nextLook_) {
        return;  // the stick stays where the thumb left it
    }
    nextLook_ = now + kLookEvery;
    Decide(now);
    if (sight_.screen == Screen::kPlaying && sight_.playerSeen) {
        Play(now);
    } else {
        Joystick(0, 0);
    }
}

void Autopilot::Decide(double now) {
    eyes_.Look(sight_);
    if (sight_.screen != lastScreen_) {
        lastScreen_ = sight_.screen;
        screenSince_ = now;
        // The needle is stopped when it looks good to the eye: anywhere from soon to a while.
        reaction_ = std::uniform_real_distribution<double>(
            0.4, sight_.screen == Screen::kNeedle ? 3.0 : 1.2)(random_);
    }
    Record(now);
    if (sight_.screen == Screen::kPlaying) {
        ForgetGivenUp(now);
        choice_ = Choose(sight_);
        PaceRetreat(now);
        if (choice_.weaponSlot >= 0) {
            PressWhenReady(now, eyes_.WeaponButton(choice_.weaponSlot));
        }
        return;
    }
    OnScreen(now);
}

void Autopilot::OnScreen(double now) {
    switch (sight_.screen) {
        case Screen::kStart:
            if (!shopVisited_) {
                if (PressWhenReady(now, eyes_.Pressable("Canvas/StartScreen/ShopButton"))) {
                    shopVisited_ = true;
                }
                return;
            }
            PressWhenReady(now, eyes_.Pressable("Canvas/StartScreen/StartButton"));
            return;
        case Screen::kShop: {
            // The cheapest character whose price it can pay; a button without a price is owned.
            int pick = -1;
            float pickPrice = 0;
            for (int i = 0; !shopDone_ && i < kShopCharacters; ++i) {
                const SceneObject* character = FindByPath(engine_, ShopCharacter(i));
                const Text* label = character ? character->GetComponentInChildren<Text>() : nullptr;
                const float price = label ? ReadNumber(label->text(), -1) : -1;
                // With no score on screen it tries; the shop refuses what it cannot pay.
                const bool payable = sight_.score < 0 || price <= sight_.score;
                if (price > 0 && payable && (pick < 0 || price < pickPrice)) {
                    pick = i;
                    pickPrice = price;
                }
            }
            if (pick < 0 || shopStep_ >= 2) {
                if (PressWhenReady(now, eyes_.Pressable("Canvas/ShopScreen/BackButton"))) {
                    shopStep_ = 0;
                }
                return;
            }
            const char* next = shopStep_ == 0 ? ShopCharacter(pick) : "Canvas/ShopScreen/BuyButton";
            if (PressWhenReady(now, eyes_.Pressable(next)) && ++shopStep_ == 2) {
                shopDone_ = true;
            }
            return;
        }
        case Screen::kPrize:
            PressWhenReady(now, eyes_.Pressable("Canvas/PrizeScreen/NextButton"));
            return;
        case Screen::kNeedle:
            PressWhenReady(now, eyes_.Pressable("Canvas/LevelCompletedScreen/Panel/StopButton"));
            return;
        case Screen::kDefeat:
            PressWhenReady(now, eyes_.Pressable("Canvas/DefeatScreen/Panel/RetryButton"));
            return;
        case Screen::kNone:
        case Screen::kPlaying:
            return;
    }
}

void Autopilot::Record(double now) {
    const bool playing = sight_.screen == Screen::kPlaying && sight_.playerSeen;
    if (playing && playStart_ < 0) {
        playStart_ = now;
        playScore_ = std::max(sight_.score, 0.f);
        lastHealth_ = sight_.health;
        givenUp_.clear();  // a new arena
        levels_.emplace_back();
    }
    if (playStart_ < 0) {
        return;
    }
    LevelFigures& level = levels_.back();
    if (sight_.playerSeen) {
        if (lastHealth_ > sight_.health) {
            level.damageTaken += lastHealth_ - sight_.health;
        }
        lastHealth_ = sight_.health;
    }
    for (const SeenGun& gun : sight_.guns) {
        if (!gun.picture.empty() && std::find(level.gunsPicked.begin(), level.gunsPicked.end(),
                                              gun.picture) == level.gunsPicked.end()) {
            level.gunsPicked.push_back(gun.picture);
        }
    }
    level.seconds = now - playStart_;
    const bool won = sight_.screen == Screen::kPrize || sight_.screen == Screen::kNeedle;
    const bool lost = sight_.screen == Screen::kDefeat;
    if (won || lost) {
        level.ended = true;
        level.won = won;
        level.kills = sight_.kills;
        level.moneyEarned = std::max(sight_.score, 0.f) - playScore_;
        playStart_ = -1;
    } else if (playing) {
        level.kills = sight_.kills;
        level.moneyEarned = std::max(sight_.score, 0.f) - playScore_;
    }
}

Vector3 Autopilot::WanderGoal() {
    if (!hasWander_ || Distance(sight_.player, wander_) < 1.f) {
        std::uniform_real_distribution<float> spread(-kWanderReach, kWanderReach);
        wander_ = sight_.player + Vector3{spread(random_), 0, spread(random_)};
        hasWander_ = true;
    }
    return wander_;
}

void Autopilot::PaceRetreat(double now) {
    if (retreatSince_ >= 0 && now - retreatSince_ > kRetreatFor) {
        // A retreat lasts a moment; then it turns and fights for a while, as a cornered player
        // does.
        retreatSince_ = -1;
        retreatBlockedUntil_ = now + kFightFor;
    }
    if (retreatSince_ >= 0) {
        // Once begun, a retreat runs its course: an opponent stepping in and out of reach does
        // not turn the player back and forth.
        const int weaponSlot = choice_.weaponSlot;
        choice_ = retreat_;
        choice_.weaponSlot = weaponSlot;
        return;
    }
    if (choice_.move != Move::kStepAway) {
        return;
    }
    if (now >= retreatBlockedUntil_) {
        retreatSince_ = now;
        retreat_ = choice_;
        return;
    }
    AutopilotJudgement fighting;
    fighting.lowHealth = 0;
    choice_ = Choose(sight_, fighting);
}

void Autopilot::NoticeStuck(double now) {
    if ((stickX_ == 0 && stickY_ == 0) || Distance(sight_.player, stuckAt_) > kStuckMoves) {
        stuckAt_ = sight_.player;
        stuckSince_ = now;
        return;
    }
    if (now - stuckSince_ > kStuckFor) {
        // Pushing against something: that goal is given up, and a wander starts afresh.
        givenUp_.push_back({goal_, now + kGiveUpFor});
        hasWander_ = false;
        stuckSince_ = now;
    }
}

void Autopilot::Play(double now) {
    NoticeStuck(now);
    int healthSum = 0;
    for (const SeenOpponent& o : sight_.opponents) {
        healthSum += o.health;
    }
    // Nobody hurt for a long while: whatever it is doing leads nowhere, so it roams a little,
    // as a bored player does.
    const int pulse = healthSum + sight_.health;
    if (pulse != lastPulse_) {
        lastPulse_ = pulse;
        quietSince_ = now;
    } else if (now - quietSince_ > kQuietFor) {
        roamUntil_ = now + kRoamFor;
        quietSince_ = now;
        hasWander_ = false;
    }
    if (now < roamUntil_) {
        Steer(now, WanderGoal());
        return;
    }
    Choice choice = choice_;
    if (choice.move == Move::kStand) {
        if (standingSince_ < 0 || healthSum < standingHealthSum_) {
            standingSince_ = now;
            standingHealthSum_ = healthSum;
        } else if (now - standingSince_ > kStandPatience) {
            closeInUntil_ = now + kCloseInFor;
            standingSince_ = -1;
        }
        if (now < closeInUntil_) {
            choice.move = Move::kWalkTo;
            choice.goal = Reposition(sight_, choice.goal);
        }
    } else {
        standingSince_ = -1;
    }
    switch (choice.move) {
        case Move::kStand: {
            const Stance stance = StandToFire(sight_, choice.goal);
            if (stance.stepBack) {
                Steer(now, stance.goal);
            } else {
                Joystick(stance.stickX, stance.stickY);
            }
            return;
        }
        case Move::kWander:
            Steer(now, WanderGoal());
            return;
        case Move::kWalkTo:
        case Move::kStepAway:
            Steer(now, choice.goal);
            return;
    }
}

void Autopilot::Steer(double now, Vector3 goal) {
    goal_ = goal;
    Vector3 toward = goal;
    bool atPathEnd = false;
    if (const NavMesh* mesh = engine_.Service<NavWorld>().mesh()) {
        if (std::optional<NavPath> path = mesh->FindPath(sight_.player, goal)) {
            for (size_t i = 0; i < path->corners.size(); ++i) {
                toward = path->corners[i];
                const Vector3 d = toward - sight_.player;
                if (Vector3{d.x, 0, d.z}.magnitude() > kArrived) {
                    break;
                }
                atPathEnd = i + 1 == path->corners.size();
            }
        }
    }
    Vector3 d = toward - sight_.player;
    d.y = 0;
    if (atPathEnd || d.magnitude() < kArrived) {
        // As near as the floor goes: an item still there (out of reach, or one not taken, as a
        // health pack at full health) is given up for a while.
        Joystick(0, 0);
        hasWander_ = false;
        if (choice_.move == Move::kWalkTo) {
            givenUp_.push_back({goal, now + kGiveUpFor});
        }
        return;
    }
    d = d.normalized();
    // The stick is read to two decimals, as a thumb holds it.
    Joystick(std::round(d.x * 100) / 100, std::round(d.z * 100) / 100);
}

void Autopilot::ForgetGivenUp(double now) {
    std::erase_if(givenUp_, [&](const GivenUp& g) { return g.until <= now; });
    std::erase_if(sight_.items, [&](const SeenItem& item) {
        return std::any_of(givenUp_.begin(), givenUp_.end(), [&](const GivenUp& g) {
            return Distance(g.where, item.position) < kArrived;
        });
    });
}

}  // namespace sk
