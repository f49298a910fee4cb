// Ten rows of 100 seen through a 300-tall viewport: the content can move by 700.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/engine.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget_rect.h"

namespace sk {

class ScrollListTest : public ::testing::Test {
  protected:
    // Declared first because the members below are created from it.
    Engine engine;
    SceneObject* object = engine.CreateObject("list");
    ScrollView* view = object->AddComponent<ScrollView>();
    SceneObject* content = engine.CreateObject("content", &object->transform());
    // From top to bottom as built. A test that moves, switches off or destroys a row does not
    // update this list.
    std::vector<WidgetRect*> rows;

    void SetUp() override {
        view->content = content->AddComponent<WidgetRect>();
        view->viewportSize = {600, 300};
        for (int i = 0; i < 10; ++i) {
            WidgetRect* row =
                engine.CreateObject("row", &content->transform())->AddComponent<WidgetRect>();
            // Row heights alone make up the content height here: 10 * 100, less the 300 visible,
            // leaves 700.
            row->sizeDelta = {600, 100};
            rows.push_back(row);
        }
    }
};

}  // namespace sk
