/*
 * Groups the palette's button images into one plain record that a larger settings record can hold
 * as a single field. It has no behaviour of its own: Reflect hands each reference to the engine
 * under a fixed name.
 */
#pragma once
#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Core/Reflection.h"

namespace Tarn::Utils {

// Images of the authoring tools' palette buttons.
struct ToolsIcons {
    // These references are typed as the base Asset, so the type itself does not restrict them to
    // images.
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

    // The quoted names are separate from the C++ members: renaming a member leaves its reflected
    // name as it was, so both have to be kept in step by hand.
    static void Reflect(Engine::RecordBuilder<ToolsIcons>& r) {
        r.Field("dice", &ToolsIcons::dice, "authoring tools: image of the dice button")
            .Field("advanced", &ToolsIcons::advanced, "authoring tools: image of the advanced button")
            .Field("endPoint", &ToolsIcons::endPoint, "authoring tools: image of the endPoint button")
            .Field("relative", &ToolsIcons::relative, "authoring tools: image of the relative button")
            .Field("kill", &ToolsIcons::kill, "authoring tools: image of the kill button")
            .Field("pong", &ToolsIcons::pong, "authoring tools: image of the pong button")
            .Field("call", &ToolsIcons::call, "authoring tools: image of the call button")
            .Field("playMode", &ToolsIcons::playMode, "authoring tools: image of the playMode button")
            .Field("effects", &ToolsIcons::effects, "authoring tools: image of the effects button")
            .Field("data", &ToolsIcons::data, "authoring tools: image of the data button");
    }
};

}  // namespace Tarn::Utils
