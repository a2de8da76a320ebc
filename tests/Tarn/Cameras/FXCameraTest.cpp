/*
 * Drives effects cameras in a small scene built in code, frame by frame, and checks what a play
 * switches on, what it logs and when it goes dark again. A fixture makes effect kinds, cameras
 * with one particle child per kind, and images that show a camera's texture. The kind object ties
 * them together: particle and image refer to the same one, and a play names it. A frame has to run
 * after setup before a camera knows its kinds, so the tests run one before they play anything. The
 * last test does the same with the shipped template in place of objects made in code.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentLoader.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Rendering/RenderTarget.h"
#include "Engine/UI/UiTexture.h"
#include "Tarn/Cameras/FXCamera.h"
#include "Tarn/Cameras/FXCameraHub.h"
#include "Tarn/Cameras/FXRenderTexture.h"
#include "Tarn/Cameras/FXRenderTextureParticle.h"
#include "Tarn/Cameras/FXRenderTextureType.h"
#include "Tarn/Support/TarnFixture.h"

namespace {

using Engine::LogLevel;
using Engine::SceneObject;
using Tarn::FXCamera;
using Tarn::FXRenderTextureType;

// Frames of 1/16 s, so that game times are exact.
constexpr double kDt = 1.0 / 16;
// In frames: 8 frames of 1/16 s make 0.5 s, and a lifetime of 1 s is 16 frames.
constexpr int kHalfSecond = 8;

Engine::RenderTarget* Shown(const Tarn::FXRenderTexture& image) {
    return image.sceneObject().Get<Engine::UiTexture>()->texture();
}

// Effects cameras, each with a target texture and particle objects of its kinds, and effect
// images made in code.
class FXCameraTest : public TarnTests::TarnTest {
protected:
    FXRenderTextureType& Type(const std::string& name, float lifetime = 1) {
        auto& t = Engine::Assets::Add<FXRenderTextureType>(name);
        t.lifetime = lifetime;
        return t;
    }
    // The FXCamera component is added last, when the target texture and the particle children are
    // already in place. Each particle child refers to its kind by pointer, so the kinds must be
    // made first.
    FXCamera& Camera(const std::string& name, const std::vector<FXRenderTextureType*>& types) {
        SceneObject& o = Make(name);
        auto* camera = o.Add<Engine::Camera>();
        camera->SetTargetTexture(&Engine::Assets::Add<Engine::RenderTarget>(name + "Texture"));
        for (FXRenderTextureType* type : types) {
            SceneObject& p = Make(name + "_" + type->name(), &o.transform());
            p.Add<Engine::ParticleEffect>();
            p.Add<Tarn::FXRenderTextureParticle>()->type = type;
        }
        return *o.Add<FXCamera>();
    }
    // The kind is set after the component is added to an active object, which is early enough
    // because no frame has run yet.
    Tarn::FXRenderTexture& Image(FXRenderTextureType& type) {
        SceneObject& o = Make("Image_" + type.name());
        o.Add<Engine::UiTexture>();
        auto* image = o.Add<Tarn::FXRenderTexture>();
        image->type = &type;
        return *image;
    }
    // Passing true makes the search include inactive objects, which is needed because a particle
    // object is switched off until its kind is played. A kind without a particle throws, as there
    // is no object to return a reference to.
    static SceneObject& ParticleOf(FXCamera& camera, const FXRenderTextureType& type) {
        for (auto* p : camera.sceneObject().FindAllInChildren<Tarn::FXRenderTextureParticle>(true))
            if (p->type.Get() == &type) return p->sceneObject();
        throw Engine::Error("no particle");
    }
    // Gives the position of the first log entry that contains the text, or -1, so that tests can
    // compare the order of two messages.
    int IndexOf(const std::string& message) const {
        const auto& entries = log.Entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].message.find(message) != std::string::npos) return int(i);
        return -1;
    }
};

// Plays of one kind (lifetime 1 s) at the given frames from the first play; the image and the
// particle object are on through `lastOn` frames and off from the frame after.
struct PlayCase {
    // Becomes the last part of the generated test name, so it has to be unique and made of letters
    // and digits.
    const char* name;
    // Frame numbers, where 0 is before the first counted frame. A number listed twice means two
    // plays within that frame.
    std::vector<int> plays;
    // With a play at frame 8 and a lifetime of 16 frames the effect goes off at frame 24, so this
    // is 23.
    int lastOn;
};

class FXCameraPlayTest : public FXCameraTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(FXCameraPlayTest, KeepsTheEffectOnUntilALifetimeAfterItsLastStart) {
    const PlayCase& c = GetParam();
    FXRenderTextureType& type = Type("Confetti");
    FXCamera& camera = Camera("FxCamera", {&type});
    Tarn::FXRenderTexture& image = Image(type);
    // The particle and image objects are made active. This first frame is what switches them off,
    // as the two assertions below confirm.
    Frames(1, kDt);
    SceneObject& particle = ParticleOf(camera, type);
    ASSERT_FALSE(particle.IsActiveSelf());
    ASSERT_FALSE(image.sceneObject().IsActiveSelf());

    auto* effect = particle.Get<Engine::ParticleEffect>();
    // Runs one frame past lastOn, so the last pass sees the objects switched off.
    for (int frame = 0; frame <= c.lastOn + 1; ++frame) {
        // Looks at the running time before this frame's plays, since a play sets it back to zero.
        // At frame 8 of AgainHalfway the effect must have advanced before it is started over.
        if (frame > 0 && particle.IsActiveSelf()) {
            EXPECT_GT(effect->time(), 0.0f) << "the effect runs, frame " << frame;
        }
        for (int n = int(std::count(c.plays.begin(), c.plays.end(), frame)); n > 0; --n) {
            camera.PlayFX(&type);
            EXPECT_EQ(effect->time(), 0.0f) << "a play starts the effect over, frame " << frame;
        }
        // Comes after the plays, so a replayed effect is seen in its new state. Frame 0 is left
        // out because no time has passed since the first play.
        if (frame > 0) {
            const bool on = frame <= c.lastOn;
            EXPECT_EQ(particle.IsActiveSelf(), on) << "frame " << frame;
            EXPECT_EQ(image.sceneObject().IsActiveSelf(), on) << "frame " << frame;
        }
        Frames(1, kDt);
    }
    // Each play logs its start once, including a second play in the same frame, so AgainAtOnce
    // expects two.
    EXPECT_EQ(log.Count(LogLevel::Info, "Start"), int(c.plays.size()));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Plays, FXCameraPlayTest,
                         ::testing::Values(PlayCase{"Once", {0}, 2 * kHalfSecond - 1},
                                           PlayCase{"AgainHalfway", {0, kHalfSecond}, 3 * kHalfSecond - 1},
                                           PlayCase{"AgainAtOnce", {0, 0}, 2 * kHalfSecond - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FXCameraTest, ARefusedPlayLogsItsReasonAndSwitchesNothingOn) {
    FXRenderTextureType& known = Type("Known");
    FXRenderTextureType& bare = Type("Bare");  // a particle, no image
    FXRenderTextureType& other = Type("Other");
    FXCamera& camera = Camera("FxCamera", {&known, &bare});
    Image(known);
    EXPECT_FALSE(camera.HasType(&known)) << "before its first frame a camera plays nothing";
    Frames(1, kDt);
    ASSERT_TRUE(camera.HasType(&known));
    ASSERT_FALSE(camera.HasType(&other));

    struct Case {
        FXRenderTextureType* type;
        std::string message;
    };
    // Looked up while the kind is still complete; the object is destroyed further down.
    SceneObject& destroyedParticle = ParticleOf(camera, known);
    for (const Case& c : {Case{&other, "FXCamera does not contain type: Other"},
                          Case{&bare, "Some objects of this fx type was not prepared!"}}) {
        // Cleared for each case, so positions and counts belong to this play alone.
        log.Clear();
        // A refusal does not reach the caller as an exception here; it ends up in the log as an
        // Exception entry.
        camera.PlayFX(c.type);
        Frames(1, kDt);
        const int start = IndexOf("Start");
        const int error = IndexOf(c.message);
        // Start must be found before the order is compared. A missing error gives -1, which is
        // never greater than a found start, so the next check fails in that case too.
        ASSERT_GE(start, 0) << c.message;
        EXPECT_GT(error, start) << c.message;
        EXPECT_EQ(log.Count(LogLevel::Exception, c.message), 1);
    }
    // Having a particle is not enough: without an image for the kind the particle must stay off as
    // well.
    EXPECT_FALSE(ParticleOf(camera, bare).IsActiveSelf());

    // The particle object of a kind gone since the first frame: nothing left to play it with.
    Engine::DestroyNow(&destroyedParticle);
    log.Clear();
    camera.PlayFX(&known);
    Frames(1, kDt);
    EXPECT_EQ(log.Count(LogLevel::Exception, "Some objects of this fx type was not prepared!"), 1);
    // Includes inactive images, since those are the ones expected here.
    for (auto* image : Engine::Scene::FindAll<Tarn::FXRenderTexture>(true))
        EXPECT_FALSE(image->sceneObject().IsActiveSelf()) << image->sceneObject().name();
}

TEST_F(FXCameraTest, EachCameraShowsItsOwnTextureAndTheHubPicksTheFirstThatPlaysAKind) {
    FXRenderTextureType& confetti = Type("Confetti");
    FXRenderTextureType& stars = Type("Stars");
    FXRenderTextureType& shared = Type("Shared");
    // Gives the second camera three kinds against two for the first, so the counts they log can be
    // told apart.
    FXRenderTextureType& extra = Type("Extra");
    FXRenderTextureType& nope = Type("Nope");
    FXCamera& first = Camera("First", {&confetti, &shared});
    FXCamera& second = Camera("Second", {&stars, &shared, &extra});
    Tarn::FXRenderTexture& confettiImage = Image(confetti);
    Tarn::FXRenderTexture& starsImage = Image(stars);
    Tarn::FXRenderTexture& sharedImage = Image(shared);
    auto* hub = Make("Hub").Add<Tarn::FXCameraHub>();
    Frames(1, kDt);

    const auto counts = log.Messages(LogLevel::Info);
    // Each camera logs the number of its kinds as a bare number, 2 for the first and 3 for the
    // second.
    EXPECT_NE(std::find(counts.begin(), counts.end(), "2"), counts.end());
    EXPECT_NE(std::find(counts.begin(), counts.end(), "3"), counts.end());
    Engine::RenderTarget* firstTexture = first.Get<Engine::Camera>()->targetTexture();
    Engine::RenderTarget* secondTexture = second.Get<Engine::Camera>()->targetTexture();
    EXPECT_EQ(Shown(confettiImage), firstTexture) << "the second camera does not play confetti";
    EXPECT_EQ(Shown(starsImage), secondTexture) << "the first camera does not play stars";

    hub->PlayFX(&stars);
    EXPECT_TRUE(ParticleOf(second, stars).IsActiveSelf());
    EXPECT_TRUE(starsImage.sceneObject().IsActiveSelf());
    EXPECT_EQ(Shown(starsImage), secondTexture);

    // Both cameras play this kind. Only the particle of the first may start, and the image must
    // take its texture from that same camera.
    hub->PlayFX(&shared);
    EXPECT_TRUE(ParticleOf(first, shared).IsActiveSelf());
    EXPECT_FALSE(ParticleOf(second, shared).IsActiveSelf());
    EXPECT_EQ(Shown(sharedImage), firstTexture) << "the image shows the camera that plays it";

    try {
        // Unlike a camera's own refusal, the hub's refusal is thrown to the caller, with the
        // kind's name in the text.
        hub->PlayFX(&nope);
        ADD_FAILURE() << "no camera plays Nope";
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "There is no camera which supports type: Nope");
    }
}

}  // namespace

namespace {

// The shipped effects camera: its image shows the camera's texture, its particle plays the
// shipped kind, and a play by name (as content calls it) switches both on.
class FXCameraContentTest : public TarnTests::TarnTest {
protected:
    // The folder is set through a static call, so it outlives the fixture unless the destructor
    // replaces it.
    FXCameraContentTest() { Engine::Assets::SetContentFolder(TARN_SOURCE_DIR "/content"); }
    ~FXCameraContentTest() override { Engine::Assets::SetContentFolder(""); }
};

TEST_F(FXCameraContentTest, TheShippedTemplatePlaysItsKindIntoItsImage) {
    SceneObject* original = Engine::Templates::Get("FXCamera");
    ASSERT_NE(original, nullptr);
    // The test plays on a copy, so the template kept by the engine is left as it was loaded.
    SceneObject& copy = Engine::Instantiate(*original);
    Frames(1, kDt);
    auto* camera = copy.Get<FXCamera>();
    ASSERT_NE(camera, nullptr);
    auto* kind = Engine::Assets::Load<FXRenderTextureType>("FX_Confetti");
    ASSERT_NE(kind, nullptr);
    EXPECT_TRUE(camera->HasType(kind));
    auto* image = copy.FindInChildren<Tarn::FXRenderTexture>(true);
    ASSERT_NE(image, nullptr);
    // Two null textures would compare equal too, which is why the next check asks for a texture
    // that is set.
    EXPECT_EQ(Shown(*image), copy.Get<Engine::Camera>()->targetTexture());
    EXPECT_NE(Shown(*image), nullptr);
    EXPECT_FALSE(image->sceneObject().IsActiveSelf());

    // Calls the method by its name in text, the way content does, so renaming the method would
    // break this call without a compile error.
    copy.Call("PlayRandom");
    EXPECT_TRUE(image->sceneObject().IsActiveSelf());
    EXPECT_TRUE(copy.FindInChildren<Tarn::FXRenderTextureParticle>()->sceneObject().IsActiveSelf());
}

}  // namespace
