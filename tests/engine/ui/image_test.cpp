/*
 * Checks the two things an image computes for itself: a fill amount held within 0 to 1, and a rect
 * size taken from its sprite. The size tests also pin down when nothing may change, which is
 * without a live sprite or without a rect on the same object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/content/sprite_asset.h"
#include "engine/scene/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_rect.h"

namespace sk {
namespace {

class ImageTest : public ::testing::Test {
  protected:
    Engine engine;
    SceneObject* object = engine.CreateObject("picture");
    WidgetRect* rect = object->AddComponent<WidgetRect>();
    Image* image = object->AddComponent<Image>();
};

TEST_F(ImageTest, FillAmountIsClampedAndNaNKeepsTheOldAmount) {
    const struct {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {NAN, 0.5f}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Every case starts from 0.5, so the NaN row expects 0.5 because the old amount stays.
        image->setFillAmount(0.5f);
        image->setFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected);
    }
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpritesSize) {
    SpriteAsset flag;
    flag.nativeSize = {320, 180};
    image->sprite = &flag;
    image->SetNativeSize();
    EXPECT_EQ(rect->sizeDelta, Vector2(320, 180));
}

TEST_F(ImageTest, SetNativeSizeWithoutASpriteChangesNothing) {
    rect->sizeDelta = {50, 60};
    image->SetNativeSize();
    auto gone = std::make_unique<SpriteAsset>();
    gone->nativeSize = {320, 180};
    image->sprite = gone.get();
    // The image still refers to this asset; if its size were used, the rect would become 320 x
    // 180.
    gone.reset();  // a destroyed asset reads as no sprite
    image->SetNativeSize();
    EXPECT_EQ(rect->sizeDelta, Vector2(50, 60));
}

TEST_F(ImageTest, SetNativeSizeSizesOnlyItsOwnObjectsRect) {
    SpriteAsset flag;
    flag.nativeSize = {320, 180};
    Image* loose = engine.CreateObject("loose", &object->transform())->AddComponent<Image>();
    loose->sprite = &flag;
    loose->SetNativeSize();
    // The child has no rect of its own, and the call must not climb to the parent's, which keeps
    // its initial 100 x 100.
    EXPECT_EQ(rect->sizeDelta, Vector2(100, 100));
}

}  // namespace
}  // namespace sk
