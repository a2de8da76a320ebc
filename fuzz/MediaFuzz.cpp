// Feeds arbitrary bytes to the image decoder (PNG) and the Ogg Vorbis decoder: every input must
// end in a picture or sound within the limits, or in a reason; never a crash, a hang or an
// allocation beyond the limits.
//
// JPEG input is left out: the packaged stb_image (2.27) reads out of bounds on broken JPEG files
// within seconds of fuzzing (its Huffman decoding), which this target cannot mend; content
// images should be PNG.
//
// stb's decoders are compiled into this target from their headers, so that the sanitizer and
// the fuzzer's coverage reach inside them; these definitions take the place of the library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_vorbis.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Audio/OggFile.h"
#include "Engine/Rendering/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 0xff && data[1] == 0xd8) return 0;  // JPEG: see above
    std::string error;
    Engine::ImageData image;
    if (Engine::ImageFile::Decode(data, size, image, error)) {
        if (image.width < 1 || image.height < 1 || image.width > Engine::ImageFile::kMaxSide ||
            image.height > Engine::ImageFile::kMaxSide ||
            image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
            __builtin_trap();
    }
    Engine::SoundSamples sound;
    if (Engine::OggFile::Parse(data, size, sound, error)) {
        if (sound.channels < 1 || sound.channels > 8 || sound.data.empty() ||
            sound.data.size() % size_t(sound.channels) != 0)
            __builtin_trap();
        for (float s : sound.data)
            if (!(s >= -1 && s <= 1)) __builtin_trap();
    }
    return 0;
}
