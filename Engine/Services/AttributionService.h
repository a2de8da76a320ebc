#pragma once
#include <string_view>

namespace Engine {

// The outside install-attribution SDK: initialised once per launch with the developer key (a
// setting: ServicesSettings::attributionDeveloperKey) and an application id, then started.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Initialise(std::string_view developerKey, std::string_view applicationId) = 0;
    virtual void Start() = 0;
};

}  // namespace Engine
