#include "Tarn/Databases/ProgressSave.h"

#include "Engine/Log/Log.h"
#include "Engine/Storage/SaveStore.h"
#include "Engine/Storage/StorageError.h"

namespace Tarn::Databases {

namespace {
std::string& Failure() {
    static std::string failure;
    return failure;
}
}  // namespace

bool ProgressSave::Run(std::string_view action, const std::function<void()>& writes) {
    // Inside another action's transaction the failure belongs to that action: it goes on, so the
    // outer one is taken back whole instead of committing without these writes.
    if (Engine::SaveStore::InTransaction()) {
        Engine::SaveStore::Transaction(writes);
        return true;
    }
    try {
        Engine::SaveStore::Transaction(writes);
    } catch (const Engine::StorageError& error) {
        Failure() = "progress could not be saved: " + std::string(action) + ": " + error.what();
        Engine::Log::Error(Failure());
        return false;
    }
    Failure().clear();
    return true;
}

const std::string& ProgressSave::LastFailure() { return Failure(); }

}  // namespace Tarn::Databases
