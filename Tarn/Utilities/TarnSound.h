#pragma once
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ptr.h"

namespace Tarn {

class SoundBoard;

// The game's event sounds by name ("Click", "Purchase", "MergePop", "Launch", "SwordHit",
// "BowShot", "Death", "CoinPickup", "Win", "Lose"), played on the enabled SoundBoard of the scene.
// Nothing plays while the sound switch is off or without a board.
class TarnSound : public Engine::EngineModule {
public:
    static void Play(const std::string& cue);
    // The board Play uses (null without one).
    static SoundBoard* Board();
    // Raised for every cue that sounds, with the cue's and the clip's names (the debug overlay
    // and tests listen).
    static Engine::Event<const std::string&, const std::string&>& Played() { return Get()._played; }

private:
    friend class SoundBoard;
    static TarnSound& Get() { return Engine::Application::Current().Module<TarnSound>(); }
    Engine::Ptr<SoundBoard> _board;
    Engine::Event<const std::string&, const std::string&> _played;
};

}  // namespace Tarn
