/*
 * Binds the four members of a prize to a record schema, as PrizeSprites is no component.
 */
#include "game/meta/prize_sprites.h"

namespace skirmish {

void PrizeSprites::Describe(sk::RecordSchema<PrizeSprites>& s) {
    s.Field("order", &PrizeSprites::order);
    s.Field("maskedVersion", &PrizeSprites::maskedVersion);
    s.Field("original", &PrizeSprites::original);
    s.Field("claimEvent", &PrizeSprites::claimEvent);
}

}  // namespace skirmish
