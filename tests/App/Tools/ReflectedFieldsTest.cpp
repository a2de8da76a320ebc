// Every field that content can set reaches the object: a walk over the registered component
// types authors each plain field (numbers and switches) away from its default, builds the object
// as a scene load does, and reads the field back once the object is created and enabled.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/TypeInfo.h"
#include "Tarn/Support/TarnFixture.h"

namespace FieldWalkFixture {

// A component whose authored price the code replaces on creation: the walk must name it.
class DeadField : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DeadField>& t) { t.Field("price", &DeadField::price).Field("kept", &DeadField::kept); }
    float price = 50;
    int32_t kept = 1;
    void OnCreated() override { price = 50; }
};

}  // namespace FieldWalkFixture

ENGINE_REGISTER(FieldWalkFixture::DeadField, Engine::Component)

namespace {

using nlohmann::json;

// The authored value for a plain field, away from its default; null for other kinds of value.
json Away(const json& value) {
    if (value.is_boolean()) return !value.get<bool>();
    // Down from the top of a range (a layer mask of all layers), else up.
    if (value.is_number_integer() || value.is_number_unsigned()) {
        const int64_t v = value.get<int64_t>();
        return v >= 3 ? v - 3 : v + 3;
    }
    if (value.is_number_float()) return value.get<double>() + 3.25;
    return nullptr;
}

bool Same(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
    return a == b;
}

class ReflectedFieldsTest : public TarnTests::TarnStorageTest {
protected:
    // The fields of `type` that do not hold their authored values once the object is created and
    // enabled, as "Type.field: authored A, holds B".
    std::vector<std::string> DeadFields(const Engine::TypeInfo& type) {
        std::vector<std::string> dead;
        auto fresh = type.Create();
        if (!fresh) return dead;
        const json defaults = json::parse(Engine::ContentLoader::WriteObject(*fresh, nullptr));
        json component = {{"$type", type.fullName()}};
        for (const auto& [name, value] : defaults.items()) {
            json away = Away(value);
            if (away.is_null()) continue;
            component[name] = away;
            probed.push_back(type.fullName() + "." + name);
        }
        if (component.size() == 1) return dead;
        const json text = {{"objects", {{{"name", "Probe"}, {"components", {component}}}}}};
        std::unique_ptr<Engine::Scene> scene;
        try {
            scene = Engine::ContentLoader::ReadScene(text.dump(), "Probe.json", "Probe");
        } catch (const std::exception& e) {
            dead.push_back(type.fullName() + ": the authored values are refused: " + e.what());
            return dead;
        }
        auto holder = std::make_shared<std::unique_ptr<Engine::Scene>>(std::move(scene));
        app->RequestSceneChange([holder] { return std::move(*holder); });
        Frames(1);
        Engine::SceneObject* probe = Engine::Scene::FindByName("Probe");
        const Engine::Component* live = nullptr;
        if (probe)
            for (const auto& c : probe->components())
                if (&c->Type() == &type) live = c.get();
        if (!live) {
            dead.push_back(type.fullName() + ": the object was not built");
            return dead;
        }
        const json held = json::parse(Engine::ContentLoader::WriteObject(*live, nullptr));
        for (const auto& [name, authored] : component.items()) {
            if (name == "$type") continue;
            if (!held.contains(name) || !Same(held[name], authored))
                dead.push_back(type.fullName() + "." + name + ": authored " + authored.dump() + ", holds " +
                               (held.contains(name) ? held[name].dump() : "nothing"));
        }
        return dead;
    }

    std::vector<std::string> probed;  // "Type.field" of every field authored so far
};

TEST_F(ReflectedFieldsTest, AFieldTheCodeOverwritesIsFound) {
    EXPECT_EQ(DeadFields(Engine::TypeInfo::Of<FieldWalkFixture::DeadField>()),
              std::vector<std::string>{"FieldWalkFixture.DeadField.price: authored 53.25, holds 50.0"});
}

TEST_F(ReflectedFieldsTest, EveryShippedFieldReachesTheObject) {
    // Fields that do take effect but that the walk's all-at-once values move on purpose.
    const std::vector<std::string> heldToOtherFields = {
        // Held within the authored range and, with wholeNumbers (also switched), to whole numbers.
        "Engine.UiSlider.value: ",
    };
    std::vector<std::string> dead;
    for (const Engine::TypeInfo* type : Engine::TypeInfo::AllRegistered()) {
        if (!type->IsComponent() || !type->CanCreate() || type->fullName().starts_with("FieldWalkFixture.")) continue;
        for (auto& line : DeadFields(*type)) {
            bool excused = false;
            for (const auto& prefix : heldToOtherFields) excused = excused || line.starts_with(prefix);
            if (!excused) dead.push_back(line);
        }
    }
    EXPECT_EQ(dead, std::vector<std::string>{}) << ::testing::PrintToString(dead);
    // The walk reached the game's own fields, the prices among them.
    EXPECT_GT(probed.size(), 200u);
    EXPECT_NE(std::find(probed.begin(), probed.end(), "HaldenScripts.GameController.priceMelee"), probed.end());
}

}  // namespace
