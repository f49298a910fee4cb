/*
 * Takes a crate through a cycle of hits, burst, wait and return. Bullets arrive through the volume
 * callback and blasts through Damage, which lowers the health record, changes the number shown
 * and, once the record is dead, runs BoxDeath and then DropItem. BoxDeath gives the spot back to
 * the director's spawningList, which the boxes share, and schedules ReSpawnBox, which claims
 * another spot and builds a fresh record. Until the first frame has built the first record, hits
 * and heals change nothing.
 */
#include "game/items/box_item_controller.h"

#include <algorithm>
#include <string>

#include "engine/content/clone.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/engine.h"
#include "game/flow/ui_second_manager.h"
#include "game/player/i_pickable.h"
#include "game/presentation/transform_extension.h"
#include "game/tag_manager.h"

namespace skirmish {
namespace {

constexpr int kHiddenPartIndex = 3;  // the authored part hidden while the box is broken
constexpr float kBossItemScale = 0.2f;
// Added to the item's local scale, not multiplied: a boss item ends at 0.2 + 1 = 1.2 on each axis,
// and a pickup authored at 1 ends at 2.
const sk::Vector3 kItemScaleGain{1, 1, 1};

// Only looks at the shared list; the claim itself is made by the draw in ReSpawnBox.
bool Claimed(const UISecondManager& director, int spot) {
    return std::find(director.spawningList.begin(), director.spawningList.end(), spot) !=
           director.spawningList.end();
}

}  // namespace

void BoxItemController::OnCreate() {
    // The upper bound is left out: the defaults 5 and 8 draw 5, 6 or 7. Equal bounds give that one
    // number.
    totalHealthOfBox = sk::Random::Range(minCounts, maxCounts);
    boxCollider_ = object().GetComponent<sk::BoxCollider>();
}

void BoxItemController::OnFirstFrame() {
    boxanim = object().GetComponent<sk::AnimationController>();
    _healthSystem.emplace(totalHealthOfBox);
    // An authored list wins over the way points. Claims are stored as indices, not positions, so
    // two boxes keep off each other's spots only if their lists run in the same order.
    if (randomBoxGoPositions.empty()) {
        if (const UISecondManager* director = UISecondManager::instance.get()) {
            randomBoxGoPositions = director->wayPoints;
        }
    }
    ShowRemaining();
}

void BoxItemController::OnVolumeEnter(sk::Collider& other) {
    sk::SceneObject& hitter = other.object();
    if (hitter.CompareTag(TagManager::BULLET_TAG)) {
        // A bullet counts as one hit whatever damage it would do to a fighter, and it is spent
        // even when Damage ignores the hit.
        Damage(1);
        hitter.SetActive(false);
    }
}

// A broken box has no volume for bullets or bombs to find; a hit that still reaches it (a second
// collider on its object, a direct call) would burst it again and drop a second item.
void BoxItemController::Damage(int damageAmount) {
    if (!_healthSystem || _healthSystem->IsDead()) {
        return;
    }
    if (sk::AnimationController* animation = boxanim.get()) {
        animation->SetTrigger(TagManager::HIT_TRIGGER);
    }
    _healthSystem->Damage(damageAmount);
    // Every number goes off before one comes on, because a hit larger than 1 skips entries: with 7
    // hits left, a damage of 3 moves the display from entry 6 to entry 3.
    DeactivateAllNumbers();
    if (!_healthSystem->IsDead()) {
        ShowRemaining();
        return;
    }
    if (boxExplodedParticleEffect) {
        sk::Clone(*boxExplodedParticleEffect, transform().position(), sk::Quaternion{});
    }
    // The broken state comes first, so the crate body and its trigger are already off when the
    // item appears.
    BoxDeath();
    DropItem();
}

void BoxItemController::Damage(int, bool) {
    sk::Log::Warning("BoxItemController: a hit with kill credit is not supported on a box \"" +
                     object().name() + "\"; the box is unchanged");
}

// A box whose record is not built yet counts as standing.
bool BoxItemController::IsDead() const {
    return _healthSystem && _healthSystem->IsDead();
}

void BoxItemController::Heal(int healAmount) {
    if (_healthSystem) {
        _healthSystem->Heal(healAmount);
    }
}

void BoxItemController::DeactivateAllNumbers() {
    for (const sk::Ref<sk::SceneObject>& number : numbers) {
        if (number) {
            number->SetActive(false);
        }
    }
}

void BoxItemController::ShowRemaining() {
    // With 5 hits left this gives entry 4. No health left, or no record, gives an index below zero
    // and lights nothing.
    const int index = _healthSystem ? _healthSystem->Health() - 1 : -1;
    if (index >= 0 && index < static_cast<int>(numbers.size())) {
        if (sk::SceneObject* number = numbers[static_cast<size_t>(index)].get()) {
            number->SetActive(true);
        }
    }
}

void BoxItemController::DropItem() {
    if (!gunPrefab) {
        return;
    }
    sk::SceneObject* item = nullptr;
    if (isBoss) {
        // Cloned without a parent, so position and scale are set by hand; the other branch places
        // the item under this box's transform.
        item = sk::Clone(*gunPrefab);
        item->transform().setPosition(transform().position());
        item->transform().setLocalScale(sk::Vector3::one() * kBossItemScale);
    } else {
        item = sk::Clone(*gunPrefab, &transform());
    }
    item->transform().setLocalScale(item->transform().localScale() + kItemScaleGain);
    gunpref = item;
    if (!isBoss) {
        if (IPickable* pickable = item->GetComponent<IPickable>()) {
            pickable->MoveBakAlittle();
        }
    }
}

// At a box's first burst this frees spot 0 wherever the box stood: boxNum starts at 0.
void BoxItemController::BoxDeath() {
    // The spot is freed at the burst and not at the respawn, so another box may claim it during
    // the wait.
    if (UISecondManager* director = UISecondManager::instance.get()) {
        director->RemoveDestroyed(boxNum);
    }
    SetPartsActive(false);
    if (!isBoss) {
        ScheduleRespawn();
    }
}

void BoxItemController::ReSpawnBox() {
    UISecondManager* director = UISecondManager::instance.get();
    const int spots = static_cast<int>(randomBoxGoPositions.size());
    // Has to come before the draw, which would never end with every spot claimed. An empty list
    // also counts as having no free spot, which keeps the draw from an empty range and the list
    // from being indexed.
    if (!AnySpotFree()) {
        ScheduleRespawn();
        return;
    }
    // Draws until a free spot is claimed; one is free, so the draw ends.
    do {
        // The upper end is left out, so 6 spots draw 0 to 5. Without a director there are no
        // claims to respect and the first draw stands.
        boxNum = sk::Random::Range(0, spots);
    } while (director && !director->CheckIfSpawned(boxNum));
    // An item nobody took goes when the box returns, so drops do not pile up from one cycle to the
    // next.
    if (gunpref) {
        engine().Destroy(gunpref.get());
    }
    if (const sk::Transform* spot = randomBoxGoPositions[static_cast<size_t>(boxNum)].get()) {
        const sk::Vector3 to = spot->position();
        // Only x and z come from the spot; the box keeps its own height.
        transform().setPosition({to.x, transform().position().y, to.z});
    }
    // The new record must be in place before ShowRemaining reads it; the spent one would light no
    // number.
    _healthSystem.emplace(totalHealthOfBox);
    SetPartsActive(true);
    ShowRemaining();
}

// Without a director any listed spot counts as free; with an empty list the answer is false either
// way.
bool BoxItemController::AnySpotFree() const {
    const UISecondManager* director = UISecondManager::instance.get();
    const int spots = static_cast<int>(randomBoxGoPositions.size());
    for (int spot = 0; spot < spots; ++spot) {
        if (!director || !Claimed(*director, spot)) {
            return true;
        }
    }
    return false;
}

void BoxItemController::ScheduleRespawn() {
    // Range leaves out its upper end, hence the + 1: Range(20, 25) draws 20 to 24. The name passed
    // is the one Describe registers for the method.
    CallAfter("ReSpawnBox",
              static_cast<float>(sk::Random::Range(kRespawnSecondsMin, kRespawnSecondsMax + 1)));
}

// Child 3, the body and the trigger volume go and come back together.
void BoxItemController::SetPartsActive(bool active) {
    if (sk::Transform* part = transform().GetChild(kHiddenPartIndex)) {
        TransformExtension::SetActive(*part, active);
    }
    if (box) {
        box->SetActive(active);
    }
    if (boxCollider_) {
        boxCollider_->setEnabled(active);
    }
}

namespace {

// The hit count must fit the number displays: the largest count drawn needs an entry of its own.
void CheckCounts(const BoxItemController& b, std::vector<sk::FieldProblem>& problems) {
    if (b.minCounts > b.maxCounts) {
        problems.push_back({"maxCounts", "expected at least minCounts (" +
                                             std::to_string(b.minCounts) + "), got " +
                                             std::to_string(b.maxCounts)});
        // The checks below rely on ordered bounds, so a reversed pair is reported alone.
        return;
    }
    const int entries = static_cast<int>(b.numbers.size());
    // The largest count drawn is maxCounts - 1: with 7 entries a maxCounts of 8 passes and 9 is
    // reported.
    if (b.maxCounts > b.minCounts && b.maxCounts - 1 > entries) {
        problems.push_back({"maxCounts", "expected at most " + std::to_string(entries + 1) +
                                             " (one more than the " + std::to_string(entries) +
                                             " entries of numbers), got " +
                                             std::to_string(b.maxCounts)});
    } else if (b.maxCounts == b.minCounts && b.minCounts > entries) {
        // Equal bounds draw minCounts itself, so that count needs an entry: with 7 entries 7
        // passes and 8 is reported.
        problems.push_back({"minCounts", "expected at most " + std::to_string(entries) +
                                             " (the entries of numbers), got " +
                                             std::to_string(b.minCounts)});
    }
}

}  // namespace

void BoxItemController::Describe(sk::Schema<BoxItemController>& s) {
    s.Field("gunPrefab", &BoxItemController::gunPrefab);
    s.Field("box", &BoxItemController::box);
    s.Field("boxExplodedParticleEffect", &BoxItemController::boxExplodedParticleEffect);
    s.Field("numbers", &BoxItemController::numbers);
    s.Field("randomBoxGoPositions", &BoxItemController::randomBoxGoPositions);
    s.Field("isBoss", &BoxItemController::isBoss);
    s.Field("minCounts", &BoxItemController::minCounts).Range(kCountsMin, kCountsMax);
    s.Field("maxCounts", &BoxItemController::maxCounts).Range(kCountsMin, kCountsMax);
    s.Check(&CheckCounts);

    s.Method("DeactivateAllNumbers", &BoxItemController::DeactivateAllNumbers);
    s.Method("BoxDeath", &BoxItemController::BoxDeath);
    s.Method("ReSpawnBox", &BoxItemController::ReSpawnBox);
}

}  // namespace skirmish
