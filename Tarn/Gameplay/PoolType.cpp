#include "Tarn/Gameplay/PoolType.h"

#include <utility>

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
    check("size", size);
    check("sizeUp", sizeUp);
    return problems;
}

}  // namespace Tarn

ENGINE_REGISTER(Tarn::PoolType, Engine::Asset)
