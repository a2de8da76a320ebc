#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ptr.h"

namespace Engine {
template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;
class SoundClip;
class SoundSource;
}  // namespace Engine

namespace Tarn {

// One named event sound of the board.
struct SoundCue {
    std::string name;
    Engine::Ptr<Engine::SoundClip> clip;
    float volume = 1;
    // Real seconds before the cue sounds again: a burst of hits or landing coins gives a few
    // distinct sounds instead of a wall of them.
    float spacing = 0.05f;

    static void Reflect(Engine::RecordBuilder<SoundCue>& r);
};

// The scene's event sounds: TarnSound::Play(name) plays the cue of that name on the board that
// is enabled (the newest, if several are). The board plays through `voices` sound sources of its
// own object, taken in turn, so cues overlap up to that many.
class SoundBoard : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SoundBoard>& t);

    std::vector<SoundCue> cues;
    int32_t voices = 6;

    // Plays the cue now unless it sounded less than its spacing ago; false when it did not play
    // (unknown name, spacing, no clip).
    bool Play(const std::string& cue);
    const SoundCue* Find(const std::string& cue) const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<Engine::Ptr<Engine::SoundSource>> _sources;
    std::vector<double> _lastTime;  // per cue, real seconds; negative: never played
    size_t _next = 0;
};

}  // namespace Tarn
