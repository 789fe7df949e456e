/*
 * Gives the story cutscenes their text names, as a fixed table pairing each name with its number.
 * The table is built at compile time from the enumerators, so a number changed in the enum carries
 * over here by itself, while a renamed or added cutscene needs an edit in both places.
 */
#include "game/mission/Cutscene.h"

#include <array>

namespace {

using game::Cutscene;

// The length is written out: a nineteenth entry without raising it fails to compile, and a length
// above the number of entries leaves blank names with value 0, the number of
// Level1StartingTimeLine.
constexpr std::array<std::pair<std::string_view, int>, 18> kCutsceneNames = {{
    {"Level1StartingTimeLine", static_cast<int>(Cutscene::Level1StartingTimeLine)},
    {"Level1EndingTimeLine", static_cast<int>(Cutscene::Level1EndingTimeLine)},
    {"Level2StartingTimeline", static_cast<int>(Cutscene::Level2StartingTimeline)},
    {"Level2EndingTimeLine", static_cast<int>(Cutscene::Level2EndingTimeLine)},
    {"Level3StartingTimeLine", static_cast<int>(Cutscene::Level3StartingTimeLine)},
    {"Lvel4StartingTimeLine", static_cast<int>(Cutscene::Lvel4StartingTimeLine)},
    {"Level4EndingTimeLine", static_cast<int>(Cutscene::Level4EndingTimeLine)},
    {"Level5StartingTimeLine", static_cast<int>(Cutscene::Level5StartingTimeLine)},
    {"Level5EndingTimeLine", static_cast<int>(Cutscene::Level5EndingTimeLine)},
    {"Level6StartingTimeLine", static_cast<int>(Cutscene::Level6StartingTimeLine)},
    {"Level6EndingTimeLine", static_cast<int>(Cutscene::Level6EndingTimeLine)},
    {"Level7StartingTimeLine", static_cast<int>(Cutscene::Level7StartingTimeLine)},
    {"Level8StartingTimeline", static_cast<int>(Cutscene::Level8StartingTimeline)},
    {"Level8EndingTimeline", static_cast<int>(Cutscene::Level8EndingTimeline)},
    {"Level9StartingTimeLine", static_cast<int>(Cutscene::Level9StartingTimeLine)},
    {"Level9EndingTimeLine", static_cast<int>(Cutscene::Level9EndingTimeLine)},
    {"Level10StaringTimeLine", static_cast<int>(Cutscene::Level10StaringTimeLine)},
    {"Level10EndingTimeLine", static_cast<int>(Cutscene::Level10EndingTimeLine)},
}};

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const std::pair<std::string_view, int>> engine::EnumNames<Cutscene>::Get() { return kCutsceneNames; }
