/*
 * Groups the image handles of the tools palette into one record that can be embedded in a settings
 * structure, as ToolsSettings does with its icons member. The images are held as plain Asset
 * handles, so this header needs no image type.
 */
#pragma once
#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"

namespace Tarn::Utils {

// Images of the authoring tools' palette buttons.
struct ToolsIcons {
    Engine::Ptr<Engine::Asset> dice;
    Engine::Ptr<Engine::Asset> advanced;
    Engine::Ptr<Engine::Asset> endPoint;
    Engine::Ptr<Engine::Asset> relative;
    Engine::Ptr<Engine::Asset> kill;
    Engine::Ptr<Engine::Asset> pong;
    Engine::Ptr<Engine::Asset> call;
    Engine::Ptr<Engine::Asset> playMode;
    Engine::Ptr<Engine::Asset> effects;
    Engine::Ptr<Engine::Asset> data;

    // Each string is the name its member is registered under, so a new icon needs both a member
    // above and an entry here.
    static void Reflect(Engine::RecordBuilder<ToolsIcons>& r) {
        r.Field("dice", &ToolsIcons::dice)
            .Field("advanced", &ToolsIcons::advanced)
            .Field("endPoint", &ToolsIcons::endPoint)
            .Field("relative", &ToolsIcons::relative)
            .Field("kill", &ToolsIcons::kill)
            .Field("pong", &ToolsIcons::pong)
            .Field("call", &ToolsIcons::call)
            .Field("playMode", &ToolsIcons::playMode)
            .Field("effects", &ToolsIcons::effects)
            .Field("data", &ToolsIcons::data);
    }
};

}  // namespace Tarn::Utils
