#include "Tarn/Databases/ProgressSave.h"

#include <utility>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StorageError.h"

namespace Tarn::Databases {

namespace {

// Per application, so one launch (or test) never sees another's failure.
struct SaveFailures final : Engine::EngineModule {
    std::string last;
    std::string first;
    std::vector<std::pair<const Engine::Object*, std::function<void()>>> resaves;
};

SaveFailures& Failures() {
    static SaveFailures none;
    if (!Engine::Application::Exists()) return none = {};
    return Engine::Application::Current().Module<SaveFailures>();
}

std::string& Failure() { return Failures().last; }

}  // namespace

bool ProgressSave::Run(std::string_view action, const std::function<void()>& writes) {
    // Inside another action's transaction the failure belongs to that action: it goes on, so the
    // outer one is taken back whole instead of committing without these writes.
    if (Engine::SaveStore::InTransaction()) {
        Engine::SaveStore::Transaction(writes);
        return true;
    }
    try {
        Engine::SaveStore::Action(writes);
    } catch (const Engine::StorageError& error) {
        Failure() = "progress could not be saved: " + std::string(action) + ": " + error.what();
        if (Failures().first.empty()) Failures().first = Failure();
        Engine::Log::Error(Failure());
        return false;
    }
    Failure().clear();
    return true;
}

const std::string& ProgressSave::LastFailure() { return Failure(); }
const std::string& ProgressSave::FirstFailure() { return Failures().first; }

void ProgressSave::AddResave(const Engine::Object* owner, std::function<void()> write) {
    Failures().resaves.emplace_back(owner, std::move(write));
}

void ProgressSave::RemoveResaves(const Engine::Object* owner) {
    std::erase_if(Failures().resaves, [owner](const auto& entry) { return entry.first == owner; });
}

bool ProgressSave::Retry() {
    // A copy: a write may register or remove others.
    const auto resaves = Failures().resaves;
    return Run("retry", [&] {
        for (const auto& [owner, write] : resaves) write();
    });
}

}  // namespace Tarn::Databases
