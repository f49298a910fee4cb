/*
 * Sends pointer events to an object and checks which of its components hear them, in what order
 * and how many. Each test component writes a line into a shared list, and the number returned by
 * UiEvents is compared with those lines. What a component receives depends on the handler
 * interfaces it implements, on its being enabled and on its object being active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/ui_events.h"

namespace sk {
namespace {

using Calls = std::vector<std::string>;

class Receiver : public Component, public IPointerDownHandler, public IDragHandler {
  public:
    // Keeps a reference to the list, so the list must outlive the component.
    Receiver(Calls& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }

  private:
    void Note(const char* what, const PointerEvent& e) {
        // The coordinate goes into the line to show that the event's own data arrived: an x of 7
        // gives "a down 7".
        calls_.push_back(name_ + " " + what + " " + std::to_string(static_cast<int>(e.position.x)));
    }
    Calls& calls_;
    std::string name_;
};

class DragOnly : public Component, public IDragHandler {
  public:
    explicit DragOnly(Calls& calls) : calls_(calls) {}
    void OnDrag(const PointerEvent&) override { calls_.push_back("dragOnly drag"); }

  private:
    Calls& calls_;
};

// Adds another receiver to its object on every press.
class Spawner : public Component, public IPointerDownHandler {
  public:
    explicit Spawner(Calls& calls) : calls_(calls) {}
    void OnPointerDown(const PointerEvent&) override {
        calls_.push_back("spawner down");
        // Changes the object's components while the press is still being delivered to them.
        object().AddComponent<Receiver>(calls_, "spawned");
    }

  private:
    Calls& calls_;
};

class UiEventsTest : public ::testing::Test {
  protected:
    // Declared before engine, so it is destroyed after the components that refer to it.
    Calls calls;
    Engine engine;
    SceneObject* object = engine.CreateObject("opener");
    const PointerEvent at7{{7, 0}, {}};

    // Hands over the lines and leaves the list empty, so each check sees just what happened since
    // the last one.
    Calls Take() { return std::exchange(calls, {}); }
};

TEST_F(UiEventsTest, EachEventReachesOnlyEnabledReceiversOfItsKind) {
    object->AddComponent<Receiver>(calls, "a");
    object->AddComponent<Component>();  // implements nothing
    object->AddComponent<Receiver>(calls, "off")->setEnabled(false);
    object->AddComponent<DragOnly>(calls);
    object->AddComponent<Receiver>(calls, "b");

    // The count covers the receivers reached: the disabled one, the plain component and the
    // drag-only one are left out.
    EXPECT_EQ(UiEvents::PointerDown(*object, at7), 2);
    EXPECT_EQ(Take(), (Calls{"a down 7", "b down 7"}));
    EXPECT_EQ(UiEvents::Drag(*object, at7), 3);
    // Delivery follows the order in which the components were added.
    EXPECT_EQ(Take(), (Calls{"a drag 7", "dragOnly drag", "b drag 7"}));
}

TEST_F(UiEventsTest, AnInactiveObjectReceivesNothing) {
    SceneObject* child = engine.CreateObject("child", &object->transform());
    child->AddComponent<Receiver>(calls, "a");
    object->SetActive(false);
    // The child itself was not switched off; its inactive parent is enough to block it.
    EXPECT_EQ(UiEvents::PointerDown(*child, at7), 0);
    EXPECT_EQ(UiEvents::Drag(*child, at7), 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(UiEventsTest, AReceiverAddedDuringDeliveryWaitsForTheNextEvent) {
    object->AddComponent<Spawner>(calls);
    EXPECT_EQ(UiEvents::PointerDown(*object, at7), 1);
    EXPECT_EQ(Take(), (Calls{"spawner down"}));
    // Two, not three: the spawner and the receiver from the first press. The one added by this
    // press waits in turn.
    EXPECT_EQ(UiEvents::PointerDown(*object, at7), 2);
    EXPECT_EQ(Take(), (Calls{"spawner down", "spawned down 7"}));
}

}  // namespace
}  // namespace sk
