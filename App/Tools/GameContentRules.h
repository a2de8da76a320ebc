#pragma once
#include <string>
#include <vector>

// Checks of the game's content that span files, run by the content checker: the unit catalogue
// against its unit templates, and the level list against the level templates.
namespace GameContentRules {

// Appends one line per problem of the loaded "BotData" and "GameplaySettings" assets; missing
// assets are left to the checks that need them.
void Check(std::vector<std::string>& problems);

}  // namespace GameContentRules
