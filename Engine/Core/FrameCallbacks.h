#pragma once

namespace Engine {

// The callbacks the application keeps a list of components for and walks (OnFrame, OnLateFrame
// and OnPhysicsStep each frame, OnQuit on quitting); a component keeps its place in each list
// and its type a direct caller for each kind.
enum FrameCallbackKind : int { kFrameList, kLateFrameList, kPhysicsStepList, kQuitList, kFrameListCount };

}  // namespace Engine
