#pragma once
#include <memory>

#include "AI/Agents/AIBase.h"
#include "AI/Agents/LambdaState.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Tarn {

// Three lambda states driven by keys: Idle -> Run on O, Run -> Idle on I, Run -> Rush on Y,
// Rush -> Run on Q. The states share one class and so one transition list: every key works
// from every state (Y goes from Idle to Rush at once). Each tick writes the frame's duration
// under the state's name to the debug console's watch list.
class SampleAI : public AIBase {
public:
    static void Reflect(Engine::TypeBuilder<SampleAI>& t);
    SampleAI();
    ~SampleAI() override;

    LambdaState* Idle() const { return _idle.get(); }
    LambdaState* Run() const { return _run.get(); }
    LambdaState* Rush() const { return _rush.get(); }

protected:
    void InitStateMachine() override;

private:
    std::unique_ptr<LambdaState> _idle;
    std::unique_ptr<LambdaState> _run;
    std::unique_ptr<LambdaState> _rush;
};

}  // namespace Tarn
