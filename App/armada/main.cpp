#include <CLI/CLI.hpp>
#include <cstdio>

#include "Engine/Engine.h"

int main(int argc, char** argv) {
    CLI::App cli{"armada: the merge-army game"};
    int frames = 120;
    cli.add_option("--frames", frames, "Frames to run headless")->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    Engine::Application app;
    auto& scene = app.ActiveScene();
    auto& root = scene.Create("Demo");
    root.transform().SetPosition({1, 2, 3});
    app.TickFrames(frames);
    std::printf("Ran %d frames headless; %zu objects in scene '%s'.\n", frames, scene.ObjectCount(), scene.name().c_str());
    return 0;
}
