/*
 * Records attribution calls and tracks whether the service is initialised and started. Each call
 * goes into _calls before any check, so rejected ones are listed too. Start takes effect only
 * while the latest Initialise had a valid key.
 */
#include "Engine/Services/LocalAttribution.h"

#include "Engine/Log/Log.h"
#include "Engine/Services/ServicesSettings.h"

namespace Engine {

std::string LocalAttribution::MaskedKey(std::string_view key) {
    // Four characters or fewer are hidden whole, since showing the last four would reveal them
    // all; a key of ten gives six stars and its last four.
    if (key.size() <= 4) return std::string(key.size(), '*');
    return std::string(key.size() - 4, '*') + std::string(key.substr(key.size() - 4));
}

void LocalAttribution::Initialise(std::string_view developerKey, std::string_view applicationId) {
    _calls.push_back({Call::Initialise, std::string(developerKey), std::string(applicationId)});
    if (!ServicesSettings::IsValidDeveloperKey(developerKey)) {
        Log::Error("Attribution SDK: the developer key \"" + MaskedKey(developerKey) + "\" is not " +
                   std::to_string(ServicesSettings::DeveloperKeyLength) +
                   " letters or digits; set attributionDeveloperKey in ServicesSettings.");
        // Also withdraws an earlier success, so a Start after a rejected key is refused.
        _initialised = false;
        return;
    }
    _key = developerKey;
    _applicationId = applicationId;
    _initialised = true;
}

void LocalAttribution::Start() {
    _calls.push_back({Call::Start, {}, {}});
    if (!_initialised) {
        Log::Error("Attribution SDK: started without a successful initialisation; nothing is tracked.");
        return;
    }
    _started = true;
    Log::Info("Attribution SDK started (local) with developer key " + MaskedKey(_key) + " and application id \"" +
              _applicationId + "\".");
}

}  // namespace Engine
