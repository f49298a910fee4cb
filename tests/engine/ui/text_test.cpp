/*
 * Checks when a label reports a new text and whether it counts as standing in the world. One
 * observer, set on the Text class itself, collects the reported texts in order. World space is
 * decided by the nearest canvas above the label, or by there being none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace sk {
namespace {

class TextTest : public ::testing::Test {
  protected:
    // Declared before engine, so it outlives the labels that report into it.
    std::vector<std::string> seen;
    Engine engine;
    Text* label = engine.CreateObject("label")->AddComponent<Text>();

    void SetUp() override {
        Text::SetObserver([this](const Text& t) { seen.push_back(t.text()); });
    }
    // The observer belongs to the class and not to this label; left in place, it would point at a
    // destroyed fixture during later tests.
    void TearDown() override { Text::SetObserver(nullptr); }
};

TEST_F(TextTest, TheObserverHearsOnlyRealChanges) {
    label->setText("");  // already empty
    label->setText("Score 10");
    label->setText("Score 10");
    label->setText(std::string("Score ") + "10");  // same text from another buffer
    label->setText("Score 11");
    label->setText("");
    // Six calls, three reports: an equal text is dropped by content, whichever buffer it comes
    // from.
    EXPECT_EQ(seen, (std::vector<std::string>{"Score 10", "Score 11", ""}));
    EXPECT_EQ(label->text(), "");
}

TEST_F(TextTest, AnUnchangedTextKeepsItsBuffer) {
    const std::string longText = "a text too long for the small-string buffer";
    label->setText(longText);
    const char* buffer = label->text().data();
    // A temporary with a buffer of its own; taking it over or reallocating would change the
    // address checked next.
    label->setText(std::string(longText));
    EXPECT_EQ(label->text().data(), buffer);
}

TEST_F(TextTest, RemovingTheObserverSilencesIt) {
    Text::SetObserver(nullptr);
    label->setText("quiet");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(label->text(), "quiet");
}

TEST_F(TextTest, ALabelStandsInTheWorldUnderAWorldCanvasOrNone) {
    EXPECT_TRUE(label->inWorldSpace());

    SceneObject* screen = engine.CreateObject("hud");
    screen->AddComponent<Canvas>();
    SceneObject* panel = engine.CreateObject("panel", &screen->transform());
    Text* hudLabel = engine.CreateObject("score", &panel->transform())->AddComponent<Text>();
    // The canvas sits two levels up, so the search has to pass through the panel.
    EXPECT_FALSE(hudLabel->inWorldSpace());

    // The nearest canvas decides: a world-space canvas nested in a screen one.
    panel->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    // The same label changes its answer without being touched, so it cannot keep the one it gave
    // before.
    EXPECT_TRUE(hudLabel->inWorldSpace());
    EXPECT_EQ(Canvas::Of(*hudLabel), panel->GetComponent<Canvas>());
}

}  // namespace
}  // namespace sk
