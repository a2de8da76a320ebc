#pragma once
#include <string>

// One state of an agent's StateMachine. States are plain objects owned by their agent; the
// machine only points at them.
class AIState {
public:
    virtual ~AIState() = default;

    // Shown by debug labels.
    const std::string& Commentary() const { return _commentary; }
    void SetCommentary(std::string commentary) { _commentary = std::move(commentary); }

    virtual void OnEnter() = 0;
    virtual void Tick() = 0;
    virtual void OnExit() = 0;

private:
    std::string _commentary;
};
