// A unit template authored as content: controller asset, clips, materials, sounds and effects
// read through reflection, then instantiated and played.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Animation/AnimationController.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Audio/SoundSource.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Rendering/RenderTarget.h"
#include "Engine/Rendering/TrailEffect.h"
#include "Support/EngineFixture.h"
#include "Support/TempDir.h"
#include "tests/Engine/Animation/AnimationTestSupport.h"

using namespace Engine;

namespace {

// Several fields are left out on purpose and rest on their defaults: WalkFloat has no kind yet is
// tested as a float, the Jump condition has no mode, Hit has no time and fires at the start, and
// Jump's exit has no exitTime but leaves after one pass.
const char* kController = R"({"$type": "AnimationControllerAsset",
  "parameters": [{"name": "WalkFloat"}, {"name": "Attack", "kind": "Bool"}, {"name": "Jump", "kind": "Trigger"},
                 {"name": "Dead", "kind": "Trigger"}],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "duration": 1, "loop": true,
        "transitions": [{"to": "Walk", "conditions": [{"parameter": "WalkFloat", "mode": "Greater", "threshold": 0.1}]},
                        {"to": "Jump", "conditions": [{"parameter": "Jump"}], "blend": 0.1}]},
       {"name": "Walk", "duration": 0.5, "loop": true},
       {"name": "Jump", "duration": 0.5, "events": [{"time": 0.5, "method": "JumpEnd"}],
        "transitions": [{"to": "Idle", "hasExitTime": true}]},
       {"name": "Dead", "duration": 2}],
     "anyStateTransitions": [{"to": "Dead", "conditions": [{"parameter": "Dead", "mode": "If"}]}]},
    {"name": "Hits", "weight": 1,
     "states": [{"name": "Empty"}, {"name": "GivenDamage", "duration": 0.25, "events": [{"method": "Hit"}],
                                    "transitions": [{"to": "Empty", "hasExitTime": true, "exitTime": 1}]}]}]})";

// Assets are named by file name without folder or extension: "UnitAnimator" is
// Resources/UnitAnimator.json. The dot in AnimationTests.EventLog stands for the C++ namespace
// separator.
const char* kUnit = R"({"name": "Unit", "tag": "Bot",
  "components": [
    {"$type": "AnimationTests.EventLog"},
    {"$type": "AnimationController", "controller": "UnitAnimator"},
    {"$type": "ClipPlayer", "defaultClip": "Dance1", "playOnStart": false},
    {"$type": "MeshView", "mesh": "Capsule", "materials": ["Blue"], "castShadows": false},
    {"$type": "SoundSource", "clip": "Hit", "playOnStart": false, "pitch": 2}],
  "children": [
    {"name": "Sparks", "components": [{"$type": "ParticleEffect", "loop": false, "duration": 0.5, "emissionRate": 0,
                                       "bursts": [{"time": 0, "count": 5}], "startLifetime": [0.25, 0.25],
                                       "startColor": "#FF0000", "shape": "Sphere"}]},
    {"name": "Blade", "components": [{"$type": "TrailEffect", "emitting": false, "time": 0.3}]},
    {"name": "Lamp", "components": [{"$type": "Light", "type": "Point", "shadows": "Hard", "intensity": 2}]}]})";

class UnitContentTest : public TestSupport::EngineTest {
protected:
    UnitContentTest() {
        Assets::SetContentFolder(dir.str());
        dir.Write("Resources/UnitAnimator.json", kController);
        dir.Write("Resources/Dance1.json", R"({"$type": "AnimationClip", "duration": 2, "loop": true})");
        dir.Write("Resources/Blue.json", R"({"$type": "Material", "color": "#0000FF", "colors": [{"name": "_RimColor", "value": [1, 1, 1]}]})");
        dir.Write("Resources/Hit.json", R"({"$type": "SoundClip", "file": "Sounds/hit.wav"})");
        dir.Write("Resources/Beep.json", R"({"$type": "SoundClip", "toneWave": "Square", "toneFrequency": 880, "toneDuration": 0.1})");
        dir.Write("Resources/FxTarget.json", R"({"$type": "RenderTarget", "width": 256, "height": 128})");
        dir.Write("Templates/Unit.json", kUnit);
        WriteWav(dir.path() / "Sounds/hit.wav", 11025);  // a quarter second at 44.1 kHz
    }
    ~UnitContentTest() override {
        // The app belongs to the base class, which is destroyed after dir. Resetting it here ends
        // it while the content folder still exists.
        app.reset();
        Assets::SetContentFolder("");
    }
    static void WriteWav(const std::filesystem::path& path, uint32_t frames) {
        // An output stream doesn't create missing folders, so Sounds has to be made first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        // Bytes go out in the machine's own order. WAV wants little-endian numbers, so this helper
        // relies on a little-endian host.
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count, plus
        // 2 bytes for each frame: 11025 frames give 36 + 22050 = 22086.
        u32(36 + frames * 2);
        out.write("WAVEfmt ", 8);
        // The 16-byte format block follows: PCM, one channel, 44100 frames a second, 88200 bytes a
        // second (44100 * 2), 2 bytes a frame, 16 bits a sample. The values depend on each other
        // and must change together.
        u32(16);
        u16(1);
        u16(1);
        u32(44100);
        u32(88200);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(frames * 2);
        // A square wave with a period of 200 frames. The cast keeps the bits of a negative sample:
        // -3000 becomes 62536, which reads back as -3000 in signed 16-bit audio.
        for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(i % 200 < 100 ? 3000 : -3000));
    }
    TestSupport::TempDir dir;
};

TEST_F(UnitContentTest, TheAuthoredUnitLoadsAndPlays) {
    SceneObject* tpl = ContentLoader::LoadTemplate("Unit");
    ASSERT_NE(tpl, nullptr);
    // The test works on a copy of the template, as a game would when it spawns a unit.
    SceneObject& unit = Instantiate(*tpl, Vec3(0, 1, 0), Quat());
    auto* events = unit.Get<AnimationTests::EventLog>();
    auto* anim = unit.Get<AnimationController>();
    auto* mesh = unit.Get<MeshView>();
    auto* sound = unit.Get<SoundSource>();
    auto* sparks = unit.FindInChildren<ParticleEffect>();
    ASSERT_TRUE(events && anim && mesh && sound && sparks);

    // The controller.
    EXPECT_EQ(anim->CurrentState(), "Idle");
    anim->Trigger("Jump");
    Frames(1, 0.125);
    EXPECT_EQ(anim->CurrentState(), "Jump");
    // The blend of 0.1 s is shorter than the frame of 0.125 s, but it begins at the end of that
    // frame, so Idle is still fading out here.
    EXPECT_EQ(anim->BlendingFrom(), "Idle");
    // Four frames make 0.5 s, Jump's full length, so JumpEnd fires and the exit to Idle is taken
    // in the last of them.
    Frames(4, 0.125);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(events->Count("JumpEnd"), 1);
    anim->PlayState("GivenDamage", 1);
    Frames(1);
    EXPECT_EQ(events->Count("Hit"), 1);
    anim->Trigger("Dead");
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Dead");

    // The clip player and its clip.
    auto* clips = unit.Get<ClipPlayer>();
    // A default clip is authored, but playOnStart is false, so nothing may be playing yet.
    EXPECT_EQ(clips->CurrentClip(), nullptr);
    clips->BlendTo("Dance1", 0.3f);
    ASSERT_NE(clips->CurrentClip(), nullptr);
    EXPECT_TRUE(clips->CurrentClip()->loop);

    // The mesh and its shared material.
    EXPECT_EQ(mesh->mesh, PrimitiveShape::Capsule);
    EXPECT_FALSE(mesh->castShadows);
    EXPECT_NEAR(mesh->bounds().Size().y, 2, 1e-4);
    Material* blue = Assets::Load<Material>("Blue");
    ASSERT_EQ(mesh->sharedMaterial(), blue);
    // The color is set through this one view. The shared material must keep its black emission, or
    // other users of Blue would change with it, and what is drawn must still have the authored
    // blue.
    mesh->SetColor("_EmissionColor", Color::White());
    EXPECT_EQ(blue->emissionColor, Color::Black());
    EXPECT_EQ(mesh->DrawMaterial()->color, Color(0, 0, 1, 1));

    // The sound: a quarter-second file played at pitch 2.
    ASSERT_NE(sound->clip.Get(), nullptr);
    EXPECT_NEAR(sound->clip->length(), 0.25, 1e-9);
    sound->Play();
    // At pitch 2 the 0.25 s file lasts 0.125 s, exactly this one frame.
    Frames(1, 0.125);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_NEAR(Assets::Load<SoundClip>("Beep")->length(), 0.1, 1e-4);

    // The effect burst when the unit was made; its particles are gone after their lifetime.
    EXPECT_EQ(sparks->shape, ParticleShape::Sphere);
    // The frames above add up to more than the effect's 0.5 s, and it doesn't loop.
    EXPECT_FALSE(sparks->IsPlaying());
    Light* lamp = unit.FindInChildren<Light>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->type, LightType::Point);
    EXPECT_EQ(lamp->shadows, LightShadows::Hard);
    EXPECT_FALSE(unit.FindInChildren<TrailEffect>()->emitting);
    EXPECT_EQ(Assets::Load<RenderTarget>("FxTarget")->height, 128);
    // These counts cover the whole test, loading included, so a name in the JSON that failed to
    // resolve with a warning would show up here.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(UnitContentTest, TheEffectBurstsOnceWhenTheUnitIsMade) {
    SceneObject& unit = Instantiate(*ContentLoader::LoadTemplate("Unit"));
    auto* sparks = unit.FindInChildren<ParticleEffect>();
    // The burst at time 0 falls in the first frame. With an emission rate of 0, its 5 particles
    // are the only ones.
    Frames(1, 1.0 / 64);
    EXPECT_EQ(sparks->ParticleCount(), 5u);
    for (const Particle& p : sparks->particles()) EXPECT_EQ(p.startColor, Color(1, 0, 0, 1));
    // 17 frames of 1/64 s are about 0.266 s, past the particles' 0.25 s but well inside the 0.5 s
    // pass. The effect is still playing with nothing left to show.
    Frames(16, 1.0 / 64);
    EXPECT_EQ(sparks->ParticleCount(), 0u);
    EXPECT_TRUE(sparks->IsPlaying());  // its pass lasts 0.5 s
    // Now 33 frames have run, about 0.516 s, so the pass is over too.
    Frames(16, 1.0 / 64);
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(UnitContentTest, TheContentCheckerReportsBrokenAnimationAssets) {
    // The one state leads to B, which isn't declared. The trigger it tests does exist, so the
    // target is the fault to report.
    dir.Write("Resources/Broken.json", R"({"$type": "AnimationControllerAsset", "parameters": [{"name": "Go", "kind": "Trigger"}],
      "layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]}]}]})");
    dir.Write("Resources/BadKind.json", R"({"$type": "AnimationControllerAsset", "parameters": [{"name": "Go", "kind": "Integer"}]})");
    dir.Write("Resources/BadTarget.json", R"({"$type": "RenderTarget", "width": 0})");
    auto problems = ContentLoader::Check(dir.str());
    // Both texts must be found in the same problem, which ties a message to the file it is about.
    auto has = [&](const std::string& a, const std::string& b) {
        for (auto& p : problems)
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Broken.json", "transition from \"A\" -> \"B\" leads to an unknown state"));
    EXPECT_TRUE(has("BadKind.json", "\"Integer\" is not a value of"));
    EXPECT_TRUE(has("BadTarget.json", "outside 1..8192"));
    // The files that the unit is loaded from lie in the same folder and must not be mentioned in
    // any problem.
    EXPECT_FALSE(has("UnitAnimator.json", ""));
    EXPECT_FALSE(has("Unit.json", ""));
}

}  // namespace
