/*
 * Binds a row's three private labels and its flag image to the schema under their member names.
 */
#include "game/meta/names_and_scores.h"

namespace skirmish {

void NamesAndScores::Describe(sk::Schema<NamesAndScores>& s) {
    s.Field("rank", &NamesAndScores::rank);
    s.Field("name", &NamesAndScores::name);
    s.Field("score", &NamesAndScores::score);
    s.Field("countryImage", &NamesAndScores::countryImage);
}

}  // namespace skirmish
