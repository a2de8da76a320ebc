#pragma once
#include <cstdint>

namespace Engine {

// The two clocks of the frame loop. Game time is scaled by the time scale and bounded per frame;
// real time is what Application::Tick was given. Inside OnPhysicsStep, Delta() reads the
// physics step and Now() the time of that step.
namespace Time {
float Now();
float Delta();
double NowPrecise();
float RealNow();
float RealDelta();
double RealNowPrecise();
float Scale();
// Negative or non-finite scales are refused with ArgumentError.
void SetScale(float scale);
float PhysicsStep();
// Zero, negative or non-finite steps are refused with ArgumentError; the old step stays.
void SetPhysicsStep(float seconds);
// Most game time simulated in one frame (default 0.33 s).
float MaxFrameDelta();
void SetMaxFrameDelta(float seconds);
// Frames started since the application began, the current one included.
uint64_t FrameIndex();
uint64_t PhysicsStepIndex();
bool InPhysicsStep();
}  // namespace Time

}  // namespace Engine
