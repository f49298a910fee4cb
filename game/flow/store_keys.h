// Every key the game keeps in the SettingsStore. A player's store holds them as they stand:
// renaming one loses that progress.
#pragma once

#include <string>
#include <string_view>

namespace skirmish {

struct StoreKeys {
    static constexpr std::string_view kLevel = "Level";                        // int, from 1
    static constexpr std::string_view kLoopCount = "LoopCount";                // int
    static constexpr std::string_view kScore = "Score";                        // float
    static constexpr std::string_view kCurrentLevelRank = "currentLevelRank";  // int, from 600
    static constexpr std::string_view kSound = "Sound";                        // int, 1 is on
    static constexpr std::string_view kVibration = "Vibration";                // int, 1 is on
    static constexpr std::string_view kChosenCharacter = "_";      // int, the shop's choice
    static constexpr std::string_view kFirstWeaponSwitch = "tut";  // present once it happened
    static constexpr std::string_view kFirstGunPickup = "tut0";    // present once it happened
    static constexpr std::string_view kPrizeSpriteOrder = "PrizeSpriteOrder";            // int
    static constexpr std::string_view kPrizeSpritePercentage = "PrizeSpritePercentage";  // float

    // "buy1" to "buy5": present once that character is bought.
    static std::string Bought(int characterIndex) { return "buy" + std::to_string(characterIndex); }
};

}  // namespace skirmish
