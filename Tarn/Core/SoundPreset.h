#pragma once
#include <vector>

#include "Engine/Core/Asset.h"
#include "Engine/Core/Ptr.h"
#include "Engine/Math/Vec2.h"

namespace Engine {
template <class T>
class TypeBuilder;
class SoundClip;
}  // namespace Engine

namespace Tarn {

// One authored sound: the clips it may play and the (minimum, maximum) ranges its pitch and
// volume are drawn from. Authored as content/Resources/<name>.json.
class SoundPreset : public Engine::Asset {
public:
    static void Reflect(Engine::TypeBuilder<SoundPreset>& t);

    std::vector<Engine::Ptr<Engine::SoundClip>> clips;
    Engine::Vec2 pitch;
    Engine::Vec2 volume;
};

}  // namespace Tarn
