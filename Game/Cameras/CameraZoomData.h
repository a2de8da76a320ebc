#pragma once
#include <vector>

#include "Tarn/Core/SingletonData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// Settings asset "CameraZoomData": a list of camera zoom values kept for the authoring tools;
// the game itself reads none of them.
class CameraZoomData : public Tarn::Utilities::SingletonData<CameraZoomData> {
public:
    static void Reflect(Engine::TypeBuilder<CameraZoomData>& t);

    std::vector<float> zoom;
};
