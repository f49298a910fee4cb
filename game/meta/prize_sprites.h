// One prize of the prize screen's ordered list: its locked and full pictures and what claiming
// it does.
#pragma once

#include "engine/content/event_binding.h"
#include "engine/content/schema.h"
#include "engine/content/sprite_asset.h"

namespace skirmish {

struct PrizeSprites {
    int order = 0;  // the list is shown by this, ascending; equal ones keep the authored order
    sk::Ref<sk::SpriteAsset> maskedVersion;  // the slider's background
    sk::Ref<sk::SpriteAsset> original;       // the slider's fill
    sk::EventBinding claimEvent;

    static void Describe(sk::RecordSchema<PrizeSprites>& s);
};

}  // namespace skirmish
