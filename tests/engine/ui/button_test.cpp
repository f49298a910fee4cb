/*
 * Clicks a button from code and records which listeners ran in a list of names. Click returns
 * whether the press was accepted, which is separate from whether anything was listening.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/button.h"

namespace sk {
namespace {

class ButtonTest : public ::testing::Test {
  protected:
    // Declared before engine, so it is destroyed after the engine and the listeners always have a
    // list to write to.
    std::vector<std::string> calls;
    Engine engine;
    SceneObject* panel = engine.CreateObject("panel");
    SceneObject* object = engine.CreateObject("button", &panel->transform());
    Button* button = object->AddComponent<Button>();

    void Listen(const std::string& name) {
        // The name is copied into the listener because the argument may be a temporary that is
        // gone by the time of the click.
        button->onClick.AddListener([this, name] { calls.push_back(name); });
    }
};

TEST_F(ButtonTest, ListenersRunInTheOrderTheyWereAdded) {
    Listen("a");
    Listen("b");
    Listen("c");
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST_F(ButtonTest, AClickIsIgnoredUnlessInteractableActiveAndEnabled) {
    Listen("a");
    struct Case {
        const char* name;
        // True puts one obstacle in place, false lifts it again, so the cases stay independent.
        std::function<void(bool)> block;
    };
    const Case cases[] = {
        {"not interactable", [this](bool on) { button->interactable = !on; }},
        {"disabled", [this](bool on) { button->setEnabled(!on); }},
        {"object inactive", [this](bool on) { object->SetActive(!on); }},
        {"parent inactive", [this](bool on) { panel->SetActive(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.block(true);
        EXPECT_FALSE(button->Click());
        EXPECT_TRUE(calls.empty());
        c.block(false);
        EXPECT_TRUE(button->Click());
        // Exactly one: the refused click was not kept and delivered later.
        EXPECT_EQ(calls.size(), 1u);
        calls.clear();
    }
}

TEST_F(ButtonTest, RemoveAllListenersEmptiesTheList) {
    Listen("a");
    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(button->Click());  // the press still happens, nothing listens
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace sk
