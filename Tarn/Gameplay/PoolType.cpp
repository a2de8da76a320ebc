#include "Tarn/Gameplay/PoolType.h"

#include <utility>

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
