/*
 * Passes a cue to the registered board; the application check comes first because the board is
 * held in an application module.
 */
#include "Tarn/Utilities/TarnSound.h"

#include "Tarn/Utilities/FeedbackSwitches.h"
#include "Tarn/Utilities/SoundBoard.h"

namespace Tarn {

void TarnSound::Play(const std::string& cue) {
    if (!Engine::Application::Exists() || !FeedbackSwitches::SoundOn()) return;
    if (SoundBoard* board = Board()) board->Play(cue);
}

SoundBoard* TarnSound::Board() { return Get()._board.Get(); }

}  // namespace Tarn
