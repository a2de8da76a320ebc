// armada_assets: draws the game's icons and synthesises its sounds into a content folder.
//
//   armada_assets <content-dir>     writes <dir>/Images/*.png and <dir>/Sounds/*.wav
//   armada_assets --list            names every file with what it shows or sounds like
//
// The output depends on nothing but this code (fixed-seed noise, no clock): running it into the
// repository's content/ folder reproduces the committed files byte for byte.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "App/ArtGen/Icons.h"
#include "App/ArtGen/Sounds.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: armada_assets <content-dir> | --list\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--list") == 0) {
        for (const ArtGen::Icon& icon : ArtGen::Icons()) std::printf("Images/%s.png\t%s\n", icon.name, icon.shows);
        for (const ArtGen::Sound& sound : ArtGen::Sounds())
            std::printf("Sounds/%s.wav\t%s\n", sound.name, sound.soundsLike);
        return 0;
    }
    const fs::path root = argv[1];
    std::error_code ec;
    fs::create_directories(root / "Images", ec);
    fs::create_directories(root / "Sounds", ec);
    if (ec) {
        std::fprintf(stderr, "armada_assets: cannot make the folders under %s: %s\n", root.c_str(), ec.message().c_str());
        return 1;
    }
    for (const ArtGen::Icon& icon : ArtGen::Icons()) {
        const fs::path path = root / "Images" / (std::string(icon.name) + ".png");
        if (!icon.draw().WritePng(path.string())) {
            std::fprintf(stderr, "armada_assets: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (const ArtGen::Sound& sound : ArtGen::Sounds()) {
        const fs::path path = root / "Sounds" / (std::string(sound.name) + ".wav");
        const std::vector<uint8_t> bytes = ArtGen::WavBytes(sound.make(), ArtGen::kSoundRate);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "armada_assets: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
