// A screen-space canvas built in code, with helpers to hang widgets on it.
#pragma once

#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_rect.h"

namespace sk {

class UiFixture {
  protected:
    Engine engine;
    SceneObject* canvas = MakeCanvas("Canvas", 0);

    SceneObject* MakeCanvas(const char* name, int sortingOrder) {
        SceneObject* o = engine.CreateObject(name);
        Canvas* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        c->StandOnScreen();
        return o;
    }

    // A rect of `size` whose centre sits `offset` from its parent's centre.
    SceneObject* Widget(const char* name, SceneObject* parent, Vector2 offset, Vector2 size) {
        SceneObject* o = engine.CreateObject(name, &parent->transform());
        WidgetRect* r = o->AddComponent<WidgetRect>();
        r->sizeDelta = size;
        r->setAnchoredPosition(offset);
        return o;
    }

    Button* ButtonWidget(const char* name, SceneObject* parent, Vector2 offset, Vector2 size) {
        SceneObject* o = Widget(name, parent, offset, size);
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    }
};

}  // namespace sk
