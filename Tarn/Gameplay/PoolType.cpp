#include "Tarn/Gameplay/PoolType.h"

#include <filesystem>
#include <utility>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Register.h"
#include "Tarn/Gameplay/PoolMember.h"

namespace Tarn {

void PoolType::Reflect(Engine::TypeBuilder<PoolType>& t) {
    t.Field("poolName", &PoolType::poolName)
        .Field("templateObject", &PoolType::templateObject)
        .Field("size", &PoolType::size)
        .Field("sizeUp", &PoolType::sizeUp)
        .Field("lifetime", &PoolType::lifetime)
        .Validate([](const PoolType& type, std::vector<std::string>& problems) {
            for (std::string& p : type.SizeProblems()) problems.push_back(std::move(p));
        });
}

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
    const std::filesystem::path file = std::filesystem::path(Engine::Assets::ContentFolder()) / "Resources" / (name() + ".json");
    std::string message = file.string() + ": ";
    for (size_t i = 0; i < problems.size(); ++i) message += (i ? "; " : "") + problems[i];
    throw Engine::ContentError(message);
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PoolType, Engine::Asset)
