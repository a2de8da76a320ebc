#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// An event's parameters as (name, text value) pairs, kept in the order given.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

// The outside analytics event-reporting service. Report buffers an event; Flush hands every
// buffered event over (the local implementation writes them to a file).
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // An empty event name is refused with ArgumentError.
    virtual void Report(std::string_view eventName, const EventParameters& parameters) = 0;
    virtual void Flush() = 0;
};

}  // namespace Engine
