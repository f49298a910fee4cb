#include <benchmark/benchmark.h>

#include "app/render/ui_layout.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_rect.h"

namespace sk {
namespace {

// `panels` panels on one screen canvas, each a picture with a button, a label and a turned,
// half-size icon under it: five widgets a panel, as a busy HUD stacks them.
void BuildHud(Engine& engine, int panels) {
    SceneObject* hud = engine.CreateObject("hud");
    hud->AddComponent<Canvas>()->StandOnScreen();
    for (int i = 0; i < panels; ++i) {
        SceneObject* panel = engine.CreateObject("panel", &hud->transform());
        WidgetRect* rect = panel->AddComponent<WidgetRect>();
        rect->sizeDelta = {200, 120};
        rect->setAnchoredPosition(
            {static_cast<float>(i % 5 * 200 - 400), static_cast<float>(i / 5 % 15 * 120 - 840)});
        panel->AddComponent<Image>();
        for (int k = 0; k < 4; ++k) {
            SceneObject* child = engine.CreateObject("child", &panel->transform());
            child->AddComponent<WidgetRect>()->sizeDelta = {40, 40};
            child->transform().setLocalPosition({static_cast<float>(k * 40 - 60), 0, 0});
            if (k == 0) {
                child->AddComponent<Image>();
                child->AddComponent<Button>();
            } else if (k == 1) {
                child->AddComponent<Text>()->setText("12");
            } else {
                child->AddComponent<Image>();
                child->transform().setLocalEulerAngles({0, 0, 30.f * k});
                child->transform().setLocalScale({0.5f, 0.5f, 1});
            }
        }
    }
}

// The window lays the UI out once a frame to draw it.
void BM_LayOutHud(benchmark::State& state) {
    Engine engine;
    BuildHud(engine, static_cast<int>(state.range(0)));
    UiLayout layout;
    for (auto _ : state) {
        LayOutUi(engine, layout);
        benchmark::DoNotOptimize(layout.screen.data());
    }
    state.counters["widgets"] = static_cast<double>(state.range(0) * 5);
}
BENCHMARK(BM_LayOutHud)->Arg(20)->Arg(200);

// A press walks the laid-out widgets from the top down; a miss walks them all.
void BM_HitTestMiss(benchmark::State& state) {
    Engine engine;
    BuildHud(engine, static_cast<int>(state.range(0)));
    UiLayout layout;
    LayOutUi(engine, layout);
    for (auto _ : state) {
        benchmark::DoNotOptimize(HitTest(layout, {-10, -10}));
    }
}
BENCHMARK(BM_HitTestMiss)->Arg(20)->Arg(200);

}  // namespace
}  // namespace sk
