// Every field that content can set reaches the object: a walk over the registered component
// types authors each field away from its default (every kind but object references and custom
// values: numbers, switches, texts, vectors, rotations, colours, choices, masks, curves, records
// and lists), builds the object as a scene load does, and reads the field back once the object is
// created and enabled.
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
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Reflection.h"
#include "Engine/Core/Register.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/TypeInfo.h"
#include "Tarn/Support/TarnFixture.h"

namespace FieldWalkFixture {

// A component whose authored price, label, offset and steps the code replaces on creation: the
// walk must name those, and only those.
class DeadField : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DeadField>& t) {
        t.Field("price", &DeadField::price)
            .Field("kept", &DeadField::kept)
            .Field("label", &DeadField::label)
            .Field("offset", &DeadField::offset)
            .Field("tint", &DeadField::tint)
            .Field("steps", &DeadField::steps);
    }
    float price = 50;
    int32_t kept = 1;
    std::string label = "a";
    Engine::Vec3 offset{1, 2, 3};
    Engine::Color tint{1, 0, 0, 1};
    std::vector<int32_t> steps;
    void OnCreated() override {
        price = 50;
        label = "a";
        offset = {1, 2, 3};
        steps.clear();
    }
};

}  // namespace FieldWalkFixture

ENGINE_REGISTER(FieldWalkFixture::DeadField, Engine::Component)

namespace {

using nlohmann::json;

// The authored value of a field of `type`, away from its default `value`; null for the kinds the
// walk cannot author on its own (object references, custom values).
json Away(const Engine::ValueType& type, const json& value) {
    using Engine::ValueKind;
    switch (type.kind) {
        case ValueKind::Bool: return !value.get<bool>();
        case ValueKind::Int: {
            // Down from the top of a range, else up.
            const int64_t v = value.get<int64_t>();
            return v >= 3 ? v - 3 : v + 3;
        }
        case ValueKind::Float: return value.get<double>() + 3.25;
        case ValueKind::String: return value.get<std::string>() + "~";
        case ValueKind::Vec2:
        case ValueKind::Vec3: {
            json out = value;
            for (auto& c : out) c = c.get<double>() + 0.5;
            return out;
        }
        case ValueKind::Quat: {
            json out = value;  // Euler angles in degrees
            for (auto& c : out) c = c.get<double>() + 10;
            return out;
        }
        case ValueKind::Color: {
            json out = value;
            for (auto& c : out) c = c.get<double>() < 0.5 ? c.get<double>() + 0.25 : c.get<double>() - 0.25;
            return out;
        }
        case ValueKind::Enum: {
            const auto& entries = type.EnumEntries();
            for (size_t i = 0; i < entries.size(); ++i)
                if (value == entries[i].name && entries.size() > 1) return entries[(i + 1) % entries.size()].name;
            return nullptr;
        }
        case ValueKind::LayerMask: {
            uint32_t bits = 0;
            if (value.is_number()) bits = value.get<uint32_t>();
            else
                for (const auto& name : value) bits |= 1u << Engine::Layers::FromName(name.get<std::string>());
            return bits ^ 1u;
        }
        case ValueKind::Curve: {
            json out = value;
            const double last = out.empty() ? 0.0 : out.back()[0].get<double>();
            out.push_back({last + 1, 0.5, 0, 0});
            return out;
        }
        case ValueKind::Record: {
            json out = json::object();
            for (const auto& f : *type.recordFields()) {
                if (!value.contains(f.name)) continue;
                json away = Away(*f.type, value[f.name]);
                if (!away.is_null()) out[f.name] = away;
            }
            return out.empty() ? json() : out;
        }
        case ValueKind::List: {
            // One element more: the last one moved, or, in an empty list, a plain first element.
            if (!type.listResize) return nullptr;  // a fixed-size array: its elements are walked
            const Engine::ValueType& element = *type.element();
            json out = value;
            json added;
            if (!value.empty()) added = Away(element, value.back());
            else if (element.kind == ValueKind::Record) added = json::object();
            else if (element.kind == ValueKind::Bool) added = true;
            else if (element.kind == ValueKind::Int) added = 3;
            else if (element.kind == ValueKind::Float) added = 3.25;
            else if (element.kind == ValueKind::String) added = "~";
            else if (element.kind == ValueKind::Vec3) added = json::array({0.5, 0.5, 0.5});
            else if (element.kind == ValueKind::Enum && !element.EnumEntries().empty()) added = element.EnumEntries().front().name;
            if (added.is_null()) return nullptr;
            out.push_back(added);
            return out;
        }
        case ValueKind::ObjectRef:
        case ValueKind::Custom: return nullptr;
    }
    return nullptr;
}

// Equal, numbers within a small tolerance, element by element.
bool Same(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-3;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto& item : a.items())
            if (!b.contains(item.key()) || !Same(item.value(), b[item.key()])) return false;
        return true;
    }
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
        for (const Engine::FieldInfo* f : type.AllFields()) {
            if (!defaults.contains(f->name)) continue;
            json away = Away(*f->type, defaults[f->name]);
            if (away.is_null()) continue;
            component[f->name] = away;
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
        // What the read object holds before it plays: the authored values as the reader keeps
        // them (a rotation as its angles, a mask as layer names). A value the reader itself
        // changes (held in a range, say) does not count as authored.
        json read;
        for (Engine::SceneObject* root : scene->roots())
            for (const auto& c : root->components())
                if (&c->Type() == &type) read = json::parse(Engine::ContentLoader::WriteObject(*c, nullptr));
        auto holder = std::make_shared<std::unique_ptr<Engine::Scene>>(std::move(scene));
        app->RequestSceneChange([holder] { return std::move(*holder); });
        Frames(1);
        Engine::SceneObject* probe = Engine::Scene::FindByName("Probe");
        const Engine::Component* live = nullptr;
        if (probe)
            for (const auto& c : probe->components())
                if (&c->Type() == &type) live = c.get();
        if (!live || read.is_null()) {
            dead.push_back(type.fullName() + ": the object was not built");
            return dead;
        }
        const json held = json::parse(Engine::ContentLoader::WriteObject(*live, nullptr));
        for (const auto& item : component.items()) {
            const std::string& name = item.key();
            if (name == "$type" || !read.contains(name) || Same(read[name], defaults[name])) continue;
            probed.push_back(type.fullName() + "." + name);
            if (!held.contains(name) || !Same(held[name], read[name]))
                dead.push_back(type.fullName() + "." + name + ": authored " + read[name].dump() + ", holds " +
                               (held.contains(name) ? held[name].dump() : "nothing"));
        }
        return dead;
    }

    std::vector<std::string> probed;  // "Type.field" of every field authored so far
};

TEST_F(ReflectedFieldsTest, AFieldTheCodeOverwritesIsFound) {
    EXPECT_EQ(DeadFields(Engine::TypeInfo::Of<FieldWalkFixture::DeadField>()),
              (std::vector<std::string>{"FieldWalkFixture.DeadField.label: authored \"a~\", holds \"a\"",
                                        "FieldWalkFixture.DeadField.offset: authored [1.5,2.5,3.5], holds [1.0,2.0,3.0]",
                                        "FieldWalkFixture.DeadField.price: authored 53.25, holds 50.0",
                                        "FieldWalkFixture.DeadField.steps: authored [3], holds []"}));
    // The kept fields were authored too.
    EXPECT_EQ(probed.size(), 6u);
}

TEST_F(ReflectedFieldsTest, EveryShippedFieldReachesTheObject) {
    // Fields that do take effect but that the walk's all-at-once values move on purpose.
    const std::vector<std::string> heldToOtherFields = {
        // Held within the authored range and, with wholeNumbers (also switched), to whole numbers.
        "Engine.UiSlider.value: ",
        // Taken from the transform while the element has no parent rectangle, as the probe's
        // lone object has none; under a canvas the authored value places the element.
        "Engine.UiRect.anchoredPosition: ",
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
    // The walk reached most fields of every kind, the game's prices and texts among them.
    EXPECT_GT(probed.size(), 600u);
    for (const char* field : {"HaldenScripts.GameController.priceMelee", "Tarn.LevelsSwitcher._uniqueContainerName",
                              "Engine.UiRect.anchorMin", "Tarn.Gameplay.Health._isGrayOnDie"})
        EXPECT_NE(std::find(probed.begin(), probed.end(), field), probed.end()) << field;
}

}  // namespace
