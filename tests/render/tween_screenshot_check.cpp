// Draws the real content with one more widget that a tween moves and turns, through the same
// window, renderer and screenshot code as `skirmish play --screenshot`, and checks the picture:
// the widget is drawn where its transform now stands, turned, and no longer where it started.
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "app/render/imgui_layer.h"
#include "app/render/renderer.h"
#include "app/render/screenshot.h"
#include "app/render/window.h"
#include "app/sim/session.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/widget_rect.h"

namespace sk {
namespace {

constexpr float kStep = 1.f / 60;
constexpr Color kMarker{1, 0, 1, 1};  // a colour the game's screens do not use

struct Picture {
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
    int width = 0, height = 0;

    bool IsMarker(Vector2 windowPoint) const {
        const int x = static_cast<int>(windowPoint.x);
        const int y = static_cast<int>(windowPoint.y);
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return false;
        }
        const stbi_uc* p = pixels.get() + (y * width + x) * 3;
        return p[0] > 240 && p[1] < 15 && p[2] > 240;
    }
};

TEST(TweenScreenshotCheck, AWidgetMovedAndTurnedByATweenIsDrawnWhereItsTransformStands) {
    std::ostringstream err;
    SessionOptions options;
    options.contentDir = SKIRMISH_SCREENSHOT_CONTENT;
    options.freshStore = true;
    std::unique_ptr<Session> session = Session::Open(options, err);
    ASSERT_TRUE(session) << err.str();
    std::unique_ptr<Window> window = Window::Open({540, 960, false, true}, err);
    ASSERT_TRUE(window) << err.str();
    std::unique_ptr<ImGuiLayer> gui = ImGuiLayer::Open(*window, err);
    ASSERT_TRUE(gui) << err.str();
    std::string problem;
    std::unique_ptr<Renderer> renderer =
        Renderer::Create(session->content(), gui->labelFont(), &problem);
    ASSERT_TRUE(renderer) << problem;
    session->Boot();
    Engine& engine = session->engine();
    engine.Frame(kStep);  // the start-up scene comes in at the end of the first frame

    // A 300 x 100 bar on a canvas over everything, starting low on the left.
    SceneObject* layer = engine.CreateObject("TweenLayer");
    Canvas* canvas = layer->AddComponent<Canvas>();
    canvas->sortingOrder = 100;
    canvas->StandOnScreen();
    SceneObject* bar = engine.CreateObject("Bar", &layer->transform());
    WidgetRect* rect = bar->AddComponent<WidgetRect>();
    rect->sizeDelta = {300, 100};
    bar->transform().setPosition({300, 400, 0});
    bar->AddComponent<Image>()->color = kMarker;
    // Up to the upper right and a quarter turn, well within the frames drawn.
    Tween::Move(bar->transform(), {700, 1300, 0}, 0.5f);
    Tween::Rotate(bar->transform(), {0, 0, 90}, 0.5f);

    for (int frame = 0; frame < 45; ++frame) {
        engine.Frame(kStep);
    }
    int width = 0, height = 0;
    window->DrawableSize(&width, &height);
    renderer->DrawWorld(engine, width, height);
    gui->BeginFrame();
    renderer->DrawUi(*ImGui::GetBackgroundDrawList(), engine, window->size(), nullptr, {});
    gui->EndFrame();
    ASSERT_TRUE(SaveScreenshot(SKIRMISH_TWEEN_SHOT, width, height, &problem)) << problem;
    window->Swap();

    Picture shot;
    int channels = 0;
    shot.pixels.reset(stbi_load(SKIRMISH_TWEEN_SHOT, &shot.width, &shot.height, &channels, 3));
    ASSERT_TRUE(shot.pixels) << stbi_failure_reason();
    const Letterbox box =
        Letterbox::Fit(static_cast<float>(shot.width), static_cast<float>(shot.height));
    const struct {
        const char* what;
        Vector2 canvasPoint;
        bool marker;
    } probes[] = {
        {"the new centre", {700, 1300}, true},
        {"up its turned length", {700, 1430}, true},
        {"down its turned length", {700, 1170}, true},
        {"where its unturned length would reach", {830, 1300}, false},
        {"where it started", {300, 400}, false},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(shot.IsMarker(box.ToWindow(p.canvasPoint)), p.marker) << p.what;
    }
}

}  // namespace
}  // namespace sk
