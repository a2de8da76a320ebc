#pragma once
#include <string>
#include <vector>

#include "Engine/Services/AttributionService.h"

namespace Engine {

// Records the calls and logs one line when started. A key that is not a developer key (see
// ServicesSettings) is an authoring problem: logged as an error, and the SDK stays uninitialised.
class LocalAttribution final : public AttributionService {
public:
    struct Call {
        enum Kind { Initialise, Start } kind;
        std::string developerKey;
        std::string applicationId;
    };

    void Initialise(std::string_view developerKey, std::string_view applicationId) override;
    void Start() override;

    const std::vector<Call>& Calls() const { return _calls; }
    bool IsInitialised() const { return _initialised; }
    bool IsStarted() const { return _started; }

    // The key as it may appear in a log: all but its last four characters hidden.
    static std::string MaskedKey(std::string_view key);

private:
    std::vector<Call> _calls;
    std::string _key;
    std::string _applicationId;
    bool _initialised = false;
    bool _started = false;
};

}  // namespace Engine
