// The tester panel's opener. A tap builds one button per scene of the build ("Level 1" loads
// build index 0) and opens the menu; a tap that ends a move of the opener does nothing.
#pragma once

#include "engine/content/object_template.h"
#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_event.h"

namespace skirmish {

class DebugController;

class DebugSceneManagement : public sk::Component,
                             public sk::IPointerDownHandler,
                             public sk::IDragHandler {
  public:
    // One level button: a Button and a Text among its objects.
    sk::Ref<sk::ObjectTemplate> buttonPrefab;
    sk::Ref<sk::SceneObject> contentObject;  // the level buttons are made under it
    sk::Ref<DebugController> debugController;
    sk::Vector2 startPos;  // where the opener stood when the pointer went down on it
    sk::Vector2 endPos;    // where it stood at the last drag and at the tap

    void OnFirstFrame() override;
    void OnPointerDown(const sk::PointerEvent& event) override;
    void OnDrag(const sk::PointerEvent& event) override;

    void Clicked();
    // Loads the scene with build index `a` and makes `a` the level number; the number is
    // stored only when a level is completed.
    void ItemLoadScene(int a);

    static void Describe(sk::Schema<DebugSceneManagement>& s);

  private:
    sk::Vector2 Position() const;
};

}  // namespace skirmish
