/*
 * Keeps voices in a list by id, where Start replaces an entry with the same id, so an id occurs at
 * most once.
 */
#include "Engine/Audio/AudioOutput.h"

#include <algorithm>

namespace Engine {

void NullAudioOutput::Start(uint32_t voice, const Voice& v) {
    Stop(voice);
    _voices.emplace_back(voice, v);
    ++_starts;
}

void NullAudioOutput::Update(uint32_t voice, float volume, float rate, bool loop) {
    for (auto& [id, v] : _voices)
        if (id == voice) {
            v.volume = volume;
            v.rate = rate;
            v.loop = loop;
        }
}

void NullAudioOutput::Stop(uint32_t voice) {
    std::erase_if(_voices, [voice](const auto& e) { return e.first == voice; });
}

// The pointer leads into the vector, so the next Start or Stop may invalidate it.
const AudioOutput::Voice* NullAudioOutput::Find(uint32_t voice) const {
    for (auto& [id, v] : _voices)
        if (id == voice) return &v;
    return nullptr;
}

}  // namespace Engine
