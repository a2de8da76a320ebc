/*
 * Builds a state from callbacks and fills the empty ones at construction, so entering, ticking and
 * leaving can call them unchecked.
 */
#include "AI/Agents/LambdaState.h"

#include <utility>

namespace Tarn {

namespace {

LambdaState::Callback OrNothing(LambdaState::Callback callback) {
    return callback ? std::move(callback) : LambdaState::Nothing();
}

}  // namespace

const LambdaState::Callback& LambdaState::Nothing() {
    static const Callback nothing = [] {};
    return nothing;
}

LambdaState::LambdaState(Callback onEnter, Callback tick, Callback onExit, std::string commentary)
    : _onEnter(OrNothing(std::move(onEnter))), _tick(OrNothing(std::move(tick))), _onExit(OrNothing(std::move(onExit))) {
    SetCommentary(std::move(commentary));
}

LambdaState::LambdaState(Callback tick, std::string commentary)
    : LambdaState(nullptr, std::move(tick), nullptr, std::move(commentary)) {}

}  // namespace Tarn
