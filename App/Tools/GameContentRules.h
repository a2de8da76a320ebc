#pragma once
#include <string>
#include <vector>

// Checks of the game's content that span files, run by the content checker: the unit catalogue
// against its unit templates, the level list against the level templates, and the level
// switchers of the build's scenes against the level list.
namespace GameContentRules {

// Appends one line per problem of the loaded "BotData" and "GameplaySettings" assets and of the
// LevelsSwitcher components of the build's scenes; missing or broken files are left to the checks
// that report them.
void Check(std::vector<std::string>& problems);

}  // namespace GameContentRules
