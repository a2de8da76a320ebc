// Feeds arbitrary bytes to the content loader as a scene, a template tree, an asset and a mesh
// file (.glb or .gltf, with embedded buffers; file buffers are looked for in an empty folder):
// every input must end in a loaded object or a ContentError, never a crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Scene.h"
#include "Engine/Log/Log.h"
#include "Engine/Rendering/MeshAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Engine::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto scene = Engine::ContentLoader::ReadScene(text, "fuzz.json", "Fuzz");
    } catch (const Engine::Error&) {
    }
    try {
        Engine::Scene aside("Aside", false);
        Engine::ContentLoader::ReadTree(text, "fuzz.json", aside);
    } catch (const Engine::Error&) {
    }
    try {
        auto asset = Engine::ContentLoader::ReadAsset(text, "fuzz.json");
    } catch (const Engine::Error&) {
    }
    try {
        static const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tarn-fuzz-empty";
        Engine::MeshAsset mesh;
        mesh.Read(text, "fuzz.glb", empty, empty);
    } catch (const Engine::Error&) {
    }
    return 0;
}
