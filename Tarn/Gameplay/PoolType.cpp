/*
 * Holds the settings a pool reads and checks its two copy counts. SizeProblems is the single
 * source of the rules: the validator registered in Reflect passes its lines on, and OnLoaded turns
 * them into an exception.
 */
#include "Tarn/Gameplay/PoolType.h"

#include <filesystem>
#include <utility>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/PoolMember.h"

namespace Tarn {

void PoolType::Reflect(Engine::TypeBuilder<PoolType>& t) {
    t.Field("poolName", &PoolType::poolName, "name of the pool's object and of its log lines")
        .Field("templateObject", &PoolType::templateObject, "template the pool copies")
        .Field("size", &PoolType::size, "copies made when the pool is created")
        .Field("sizeUp", &PoolType::sizeUp, "copies added when the pool runs empty; 0 or less: it never grows")
        .Field("lifetime", &PoolType::lifetime, "real seconds until a handed-out copy comes back; 0 or less: never")
        .Validate([](const PoolType& type, std::vector<std::string>& problems) {
            for (std::string& p : type.SizeProblems()) problems.push_back(std::move(p));
        });
}

// Size 10000 passes and 10001 does not. Size -1 with sizeUp 20000 gives two lines, size first. A
// negative sizeUp is no problem, since it means the pool never grows.
std::vector<std::string> PoolType::SizeProblems() const {
    std::vector<std::string> problems;
    const auto check = [&](const char* field, int32_t value) {
        if (value > MaxCopiesPerFill)
            problems.push_back(std::string(field) + " " + std::to_string(value) + " is more than the " +
                               std::to_string(MaxCopiesPerFill) + " copies a pool may make at once");
    };
    if (size < 0) problems.push_back("size " + std::to_string(size) + " is negative; a pool starts with 0 copies or more");
    check("size", size);
    check("sizeUp", sizeUp);
    return problems;
}

void PoolType::OnLoaded() {
    const std::vector<std::string> problems = SizeProblems();
    if (problems.empty()) return;
    // Rebuilt from the asset's name for the message only: an asset named Rock gives
    // Resources/Rock.json under the content folder.
    const std::filesystem::path file = std::filesystem::path(Engine::Assets::ContentFolder()) / "Resources" / (name() + ".json");
    std::string message = file.string() + ": ";
    // The separator goes before each problem but the first, giving "file: first; second".
    for (size_t i = 0; i < problems.size(); ++i) message += (i ? "; " : "") + problems[i];
    throw Engine::ContentError(message);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PoolType, Engine::Asset)
