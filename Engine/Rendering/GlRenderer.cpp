/*
 * Draws a frame with OpenGL: the scene camera by camera, then overlay canvases and debug windows.
 * For a camera, Gather turns visible views into lists of instances and loose triangles, which the
 * draw steps upload and draw in a fixed order; RunPost then adds glow and grading if wanted. GPU
 * copies of meshes, images and render targets are made on first use and kept in Impl, and those of
 * destroyed meshes and targets are purged at the start of a frame. The methods need the window's
 * GL context current and swap in the renderer's own ImGui context while they work.
 */
#include "Engine/Rendering/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Error.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DebugInspector.h"
#include "Engine/Rendering/ImageFile.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/MeshAsset.h"
#include "Engine/Rendering/MeshView.h"
#include "Engine/Rendering/ParticleEffect.h"
#include "Engine/Rendering/PostProcessLayer.h"
#include "Engine/Rendering/PrimitiveMesh.h"
#include "Engine/Rendering/RenderSystem.h"
#include "Engine/Rendering/RenderTarget.h"
#include "Engine/Rendering/SpriteView.h"
#include "Engine/Rendering/TrailEffect.h"
#include "Engine/Rendering/UiPainter.h"
#include "Engine/Rendering/detail/FontLookup.h"
#include "Engine/Services/DebugConsole.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/detail/UiSystem.h"
#include "Engine/UI/WorldText.h"

namespace Engine {

namespace {

// UI text is drawn at many sizes from one atlas: rasterise it large and scale down.
constexpr float kUiFontPixels = 48;
// The size of the debug windows' font, which is loaded apart from the UI font so that small text
// is rasterised at its own size.
constexpr float kDebugFontPixels = 15;
// Primitive shapes take draw slots 0 to 5. Init casts these numbers to PrimitiveShape and
// GatherDebugShapes uses the enum as a slot, so count and enum must agree.
constexpr int kShapeCount = 6;

// ---------------------------------------------------------------------------------------------
// Shaders

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    gl_Position = uViewProj * (m * vec4(aPos, 1.0));
    // The inverse transpose of rotation times scale is the matrix divided by the squared scale.
    mat3 n = mat3(m);
    vec3 s = vec3(dot(n[0], n[0]), dot(n[1], n[1]), dot(n[2], n[2]));
    vNormal = n * (aNormal / max(s, vec3(1e-12)));
    vColor = iColor * aColor;
    vEmission = iEmission;
}
)";

// The light direction is the way the light travels, hence the minus sign. With ambient 0.2, light
// 1 and a surface turned 60 degrees from the light, diffuse is 0.5 and the colour is scaled by
// 0.7.
const char* kMeshFs = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
    // Emission alpha 1 marks unlit surfaces (debug shapes, unlit materials).
    vec3 c = mix(lit, vColor.rgb, vEmission.a) + vEmission.rgb;
    fragColor = vec4(c, vColor.a);
}
)";

// Positions arrive in world space, so there is no model matrix. That lets sprites, particles,
// trails and canvases share one vertex buffer.
const char* kFxVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
}
)";

// Mode 1 makes a round dot from the quad's uv: full strength at the centre, 0.75 halfway to the
// middle of an edge, and 0 from the inscribed circle outward. Mode 0 samples the texture.
const char* kFxFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    // Premultiplied alpha: the vertex colour is straight, every texture premultiplied.
    vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vMode > 0.5) {
        // Round soft particles.
        vec2 d = vUv * 2.0 - 1.0;
        c *= clamp(1.0 - dot(d, d), 0.0, 1.0);
    } else {
        c *= texture(uTex, vUv);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
// Premultiplied alpha, as in the effects shader.
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a) * texture(uTex, vUv); }
)";

// One triangle that covers the screen, made from the vertex number without a buffer. Vertices 0, 1
// and 2 give p = (0,0), (2,0) and (0,2), so clip positions (-1,-1), (3,-1) and (-1,3); the part
// outside is clipped and uv runs from 0 to 1 across the visible square.
const char* kFullscreenVs = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Keeps what exceeds the threshold and scales the three channels alike, so the hue stays. With
// brightness 1.5 and threshold 1, k is 0.5 / 1.5, a third. The lower bound on the divisor avoids 0
// / 0 on black.
const char* kBrightFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform float uThreshold;
out vec4 fragColor;
void main() {
    vec3 c = texture(uTex, vUv).rgb;
    float b = max(c.r, max(c.g, c.b));
    float k = max(b - uThreshold, 0.0) / max(b, 1e-4);
    fragColor = vec4(c * k, 1.0);
}
)";

// One direction of a separable blur; uStep chooses which. The centre weight plus twice the other
// four adds up to 1, so the blur spreads light without brightening the picture.
const char* kBlurFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    const float w[5] = float[](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec3 c = texture(uTex, vUv).rgb * w[0];
    for (int i = 1; i < 5; ++i) {
        c += texture(uTex, vUv + uStep * float(i)).rgb * w[i];
        c += texture(uTex, vUv - uStep * float(i)).rgb * w[i];
    }
    fragColor = vec4(c, 1.0);
}
)";

// Glow is added before grading, so exposure and contrast act on it too. Contrast pivots on 0.5: at
// 1.2 a value of 0.75 becomes 0.8. The clamp comes last, and the scene's alpha passes through.
const char* kCompositeFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform float uGlowIntensity;
uniform int uGrade;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec4 uFilter;
out vec4 fragColor;
void main() {
    vec4 s = texture(uScene, vUv);
    vec3 c = s.rgb + texture(uGlow, vUv).rgb * uGlowIntensity;
    if (uGrade != 0) {
        c *= uExposure;
        c = (c - 0.5) * uContrast + 0.5;
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = mix(vec3(luma), c, uSaturation);
        c *= uFilter.rgb;
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), s.a);
}
)";

// Returns a compiled shader that the caller must delete. On failure the driver's log is read
// before the shader is deleted, as the log goes with it.
GLuint CompileShader(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw PlatformError(std::string("OpenGL shader does not compile: ") + log);
    }
    return s;
}

GLuint LinkProgram(const char* vs, const char* fs) {
    GLuint v = CompileShader(GL_VERTEX_SHADER, vs);
    GLuint f = CompileShader(GL_FRAGMENT_SHADER, fs);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader merely marks it. It lives until the program that holds it is
    // deleted, so nothing else has to track it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw PlatformError(std::string("OpenGL program does not link: ") + log);
    }
    return p;
}

// ImGui carries textures as opaque pointers. The GL name itself is stored in the pointer, which is
// therefore not to be dereferenced; GlTex undoes it.
void* TexId(GLuint tex) { return reinterpret_cast<void*>(uintptr_t(tex)); }
GLuint GlTex(void* id) { return GLuint(reinterpret_cast<uintptr_t>(id)); }

// Red goes in the lowest byte, the order the vertex attributes read on a little-endian machine.
// (1, 0.5, 0, 1) becomes 0xff0080ff, as 127.5 rounds to 128. Values above 1 are cut to 1, and NaN
// or infinity becomes 0 before the rounding, which has no defined result for them.
uint32_t PackColor(Color c) {
    auto byte = [](float v) { return uint32_t(std::lround(Math::Clamp01(std::isfinite(v) ? v : 0) * 255)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// ---------------------------------------------------------------------------------------------
// Frame data

struct Instance {
    // 24 floats, 96 bytes, copied to the GPU as they lie here. BindInstances describes this layout
    // to attributes 2 to 7, so a change here needs one there and in the mesh shader.
    float m[16];
    float color[4];
    float emission[4];  // rgb, and 1 in w for unlit
};

// Init describes this layout for fxVao. The fields are 4 bytes each, so the struct has no padding.
struct FxVertex {
    float x, y, z, u, v;
    uint32_t color;
    float mode;
};

// A run of transparent geometry drawn as one piece in back-to-front order.
struct TransparentItem {
    // The view's sortingOrder, which outranks distance. Canvases and world texts use 0.
    int order;
    // Measured along the camera's forward axis, so it is negative behind the camera.
    float distance;
    int shape;          // >= 0: one mesh instance of that draw slot; -1: fx triangles
    uint32_t first;     // instance index or first fx vertex
    uint32_t count;     // fx vertices
    GLuint texture;
    // Filled in by DrawTransparent just before sorting.
    uint32_t sequence = 0;
};

// The vertex array remembers the index buffer and the attribute layout, so drawing needs the vao
// alone. A vao of 0 means the buffers are still to be made.
struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

// A run of one uploaded mesh's indices drawn in one instanced call: a primitive shape, or one
// part of a mesh asset's mesh. Slots 0..kShapeCount-1 are the primitive shapes.
struct DrawSlot {
    size_t buffers = 0;  // index into the uploaded meshes
    uint32_t firstIndex = 0, indexCount = 0;
};

// A mesh asset's mesh on the graphics device.
struct UploadedMesh {
    size_t buffers = 0, firstSlot = 0, slotCount = 0;
    // The asset's version at the last upload; a difference makes AssetSlots upload again.
    uint32_t version = 0;
};

struct GlTarget {
    GLuint fbo = 0, texture = 0, depth = 0;
    int width = 0, height = 0;
    // Copied from the RenderTarget when the storage is made. TargetFor rebuilds the storage when
    // the two differ.
    uint32_t version = 0;
    bool drawn = false;
};

// A content image on the graphics device, premultiplied, with its mipmaps; texture 0 when the
// file did not load (drawn as flat colour, reported once).
struct ImageTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
};

// One set shared by the cameras that use post effects. The two glow textures take turns as source
// and destination of the blur, since a texture cannot be sampled while it is being drawn into.
struct PostBuffers {
    int width = 0, height = 0;
    GLuint sceneFbo = 0, sceneTex = 0, sceneDepth = 0;
    int glowWidth = 0, glowHeight = 0;
    GLuint glowFbo[2] = {0, 0}, glowTex[2] = {0, 0};
};

// The emission colour's own alpha is dropped: that channel carries the unlit flag to the shader.
Instance MakeInstance(const Mat4& m, Color color, Color emission, bool unlit) {
    Instance i;
    std::memcpy(i.m, m.m, sizeof i.m);
    i.color[0] = color.r;
    i.color[1] = color.g;
    i.color[2] = color.b;
    i.color[3] = color.a;
    i.emission[0] = emission.r;
    i.emission[1] = emission.g;
    i.emission[2] = emission.b;
    i.emission[3] = unlit ? 1.0f : 0.0f;
    return i;
}

// Returns with the new texture still bound, and Image relies on that to set up mipmaps. Null
// pixels reserve storage with undefined content, so such a texture must be drawn into or cleared
// before it is shown.
GLuint MakeTexture(int w, int h, GLenum internal, GLenum format, GLenum type, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), w, h, 0, format, type, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// The six planes (a, b, c, d: inside where ax + by + cz + d >= 0) of a view-projection matrix.
struct Frustum {
    // In pairs for x, y and z: left and right, bottom and top, near and far.
    float planes[6][4];
    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 3; ++i) {
            for (int side = 0; side < 2; ++side) {
                float* p = planes[i * 2 + side];
                float sign = side == 0 ? 1.0f : -1.0f;
                // A clip position is inside when -w <= x <= w, and likewise for y and z. Row 3 of
                // the matrix yields w and row i the coordinate, so their sum and difference are
                // the two planes of that axis.
                for (int c = 0; c < 4; ++c) p[c] = vp.At(3, c) + sign * vp.At(i, c);
                float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                // Unit length makes the plane test give world distances that can be compared with
                // a radius. The test avoids dividing by zero.
                if (len > 0)
                    for (int c = 0; c < 4; ++c) p[c] /= len;
            }
        }
    }
    // Rejects a sphere that lies wholly behind one plane: at distance -2, radius 3 passes and
    // radius 1 does not. A sphere just outside a corner can pass, which costs a draw but leaves no
    // hole in the picture.
    bool SphereVisible(Vec3 c, float r) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
        return true;
    }
};

// Screen pixels per world unit at a distance in front of a camera.
float PixelsPerUnit(const Camera& cam, float depth, int viewportHeight) {
    // A size of 5 shows 10 units, so a viewport 1000 pixels high has 100 pixels per unit at any
    // distance.
    if (cam.orthographic()) return float(viewportHeight) / std::max(2 * cam.orthographicSize(), 1e-6f);
    // Held at the near plane or beyond, so an object at or behind the camera does not give a zero
    // or negative scale. With 60 degrees and 1080 pixels, depth 10 gives about 93.5 pixels per
    // unit.
    float d = std::max(depth, cam.nearClip());
    return float(viewportHeight) / (2 * d * std::tan(cam.fieldOfView() * 0.5f * Math::Deg2Rad));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct GlRenderer::Impl {
    // A context of the renderer's own. The entry points make it current and then restore the
    // caller's.
    ImGuiContext* imgui = nullptr;
    ImFont* uiFont = nullptr;
    std::string uiFontFile;
    bool attached = false;
    GLuint fontTexture = 0;

    GLuint meshProgram = 0, fxProgram = 0, uiProgram = 0, brightProgram = 0, blurProgram = 0, compositeProgram = 0;
    GLint meshViewProj = -1, meshLightDir = -1, meshLightColor = -1, meshAmbient = -1;
    GLint fxViewProj = -1, fxTex = -1;
    GLint uiProj = -1, uiTex = -1;
    GLint brightTex = -1, brightThreshold = -1, blurTex = -1, blurStep = -1;
    GLint compScene = -1, compGlow = -1, compIntensity = -1, compGrade = -1, compExposure = -1, compContrast = -1,
          compSaturation = -1, compFilter = -1;

    // Slots and uploaded meshes refer to these by index, not by pointer, because the vector
    // reallocates as it grows. Entries are emptied, not removed, when an asset goes.
    std::vector<MeshBuffers> meshes;
    std::vector<DrawSlot> slots;
    // By the asset's handle and the mesh's index in it.
    std::map<std::tuple<uint32_t, uint32_t, int>, UploadedMesh> assetMeshes;
    // Refilled for each camera by DrawOpaque: opaque instances in slot order, then transparent
    // ones.
    GLuint instanceVbo = 0;
    GLuint fxVao = 0, fxVbo = 0;
    GLuint uiVao = 0, uiVbo = 0, uiEbo = 0;
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes. RunPost binds this one.
    GLuint emptyVao = 0;
    // Takes the place of the glow texture when glow is off, so the composite shader can sample it
    // regardless.
    GLuint blackTexture = 0;

    // Keyed by the object's index in the high 32 bits and its generation in the low 32, so a new
    // object in a reused place does not inherit an old texture.
    std::unordered_map<uint64_t, GlTarget> targets;
    // By image name, in the content folder they were read from: each file is decoded and
    // uploaded once.
    std::unordered_map<std::string, ImageTexture> images;
    std::string imagesFolder;
    PostBuffers post;

    DebugInspector inspector;
    // Scratch list for one canvas or text at a time. It uses the ImGui context's shared data, so
    // Shutdown frees it before the context.
    std::unique_ptr<ImDrawList> worldList;

    // Per camera, reused.
    std::vector<std::vector<Instance>> opaque;  // by draw slot
    std::vector<Instance> transparentInstances;
    std::vector<TransparentItem> transparent;
    std::vector<FxVertex> fx;
    std::vector<FxVertex> lines;
    std::vector<Instance> uploads;
    std::vector<Camera*> cameras;
    std::vector<WorldText*> worldTexts;
    std::vector<Canvas*> canvases;

    // Both counters start from zero in each DrawFrame and add up over the cameras.
    size_t drawCalls = 0;
    size_t uiGraphics = 0;

    Vec3 lightDir{0, -1, 0};
    Color lightColor = Color::Black();
    Color ambient;

    void Init();
    void Shutdown();
    GlTarget& TargetFor(const RenderTarget& t);
    // The texture of a content image, uploaded on first use; null for one that did not load.
    const ImageTexture* Image(const std::string& name);
    UiPainter::ImageLookup ImageLookup();
    void PurgeTargets();
    void EnsurePost(int w, int h);

    void DrawCamera(Camera& cam, Vec2 framebuffer, bool debugShapes);
    void Gather(const Camera& cam, int viewportHeight, const Mat4& viewProj);
    // A quad around `centre`; uv0 is at its upper left corner, uv1 at its lower right.
    void AddFxQuad(Vec3 centre, Vec3 right, Vec3 up, uint32_t color, float mode, ImVec2 uv0, ImVec2 uv1);
    void AddDrawList(const ImDrawList& list, const Mat4& model, int order, float distance);
    void GatherDebugShapes();
    void DrawOpaque(const Mat4& viewProj);
    void DrawTransparent(const Mat4& viewProj);
    void DrawLines(const Mat4& viewProj);
    void BindInstances(const MeshBuffers& mesh, size_t offsetBytes);
    void Upload(const MeshData& data, MeshBuffers& mb);
    // The first draw slot of a mesh view's asset mesh (uploaded on first use) and how many
    // parts follow; 0 parts when there is nothing to draw.
    std::pair<size_t, size_t> AssetSlots(const MeshView& view);
    void PurgeAssetMeshes();
    void RunPost(const PostProcessLayer& pp, int w, int h, GLuint destination);
    void DrawImGui(ImDrawData* data, Vec2 framebuffer);
    void DrawConsole();
    void DrawNotice(const std::string& text);

    // The current camera's position and axes. DrawCamera sets them before Gather, which uses them
    // for distances and for quads that face the camera.
    Vec3 camPos, camForward, camRight, camUp;
};

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    try {
        _impl->Init();
    } catch (...) {
        // A constructor that throws gets no destructor call, so what Init had made must be
        // released here.
        _impl->Shutdown();
        ImGui::SetCurrentContext(previous);
        throw;
    }
    ImGui::SetCurrentContext(previous);
    // The console collects log lines from its creation: start it with the window.
    if (Application::Exists()) Services::Console();
}

GlRenderer::~GlRenderer() { _impl->Shutdown(); }

DebugInspector& GlRenderer::inspector() { return _impl->inspector; }
size_t GlRenderer::drawCalls() const { return _impl->drawCalls; }
size_t GlRenderer::uiGraphics() const { return _impl->uiGraphics; }
const std::string& GlRenderer::uiFontFile() const { return _impl->uiFontFile; }

bool GlRenderer::consoleShown() const {
    if (!Application::Exists()) return false;
    DebugConsole& c = Services::Console();
    return c.IsOpen() || c.IsAskingForCode();
}

// Sets up the SDL backend once; later calls do nothing after it has succeeded. The window's GL
// context must be current, as it is picked up from SDL.
void GlRenderer::AttachWindow(void* sdlWindow) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_impl->imgui);
    if (!_impl->attached)
        _impl->attached = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), SDL_GL_GetCurrentContext());
    ImGui::SetCurrentContext(previous);
}

bool GlRenderer::ProcessEvent(const void* sdlEvent) {
    if (!_impl->attached) return false;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_impl->imgui);
    const auto* e = static_cast<const SDL_Event*>(sdlEvent);
    // ImGui sees the event whether or not the game will, or its own idea of held buttons and keys
    // would go wrong.
    ImGui_ImplSDL2_ProcessEvent(e);
    const ImGuiIO& io = ImGui::GetIO();
    bool keep = false;
    // Releases always reach the game, so nothing it saw go down stays held.
    switch (e->type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL: keep = io.WantCaptureMouse; break;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT: keep = io.WantCaptureKeyboard; break;
        default: break;
    }
    ImGui::SetCurrentContext(previous);
    // True tells the caller to keep the event from the game.
    return keep;
}

// Builds what lives as long as the renderer. An exception may leave this half done; the
// constructor then calls Shutdown. The font atlas comes first, as its texture serves for text and
// for flat-coloured shapes.
void GlRenderer::Impl::Init() {
    imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui);
    ImGuiIO& io = ImGui::GetIO();
    // Null file names keep ImGui from writing its layout and log to disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "tarn_opengl3";
    // Lets ImGui exceed 65536 vertices in a list with 16-bit indices. In return, index consumers
    // must add VtxOffset, which DrawImGui and AddDrawList do.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::StyleColorsDark();

    std::string why;
    std::string fontFile = Fonts::FindUiFont(why);
    if (!fontFile.empty()) {
        ImFontConfig config;
        config.OversampleH = 2;
        // The first font added is ImGui's default, so the debug windows get this one. Loading in
        // the other order would show them in the large UI font.
        io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kDebugFontPixels, &config);
        uiFont = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kUiFontPixels, &config);
        if (uiFont) uiFontFile = fontFile;
        else why = "the font file " + fontFile + " does not load";
    }
    if (uiFontFile.empty()) {
        Log::Error("No font for the UI: " + why +
                   ". Install a TrueType font (Debian: fonts-dejavu-core); the UI uses the debug UI's small built-in "
                   "font until then.");
        // The debug font may have loaded even if the UI font did not. Clearing the atlas makes the
        // built-in font the first entry, and both uses then share it.
        io.Fonts->Clear();
        io.Fonts->AddFontDefault();
        uiFont = io.Fonts->Fonts[0];
    }
    unsigned char* pixels = nullptr;
    int fw = 0, fh = 0;
    // Builds the atlas as white glyphs with coverage in alpha. Multiplying colour by alpha turns a
    // half-covered white texel (255, 255, 255, 128) into (128, 128, 128, 128); the 127 rounds the
    // division to the nearest integer.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &fw, &fh);
    // Premultiplied, as every texture the renderer blends.
    for (size_t i = 0; i < size_t(fw) * size_t(fh) * 4; i += 4)
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = uint8_t((pixels[i + c] * pixels[i + 3] + 127) / 255);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    fontTexture = MakeTexture(fw, fh, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    io.Fonts->SetTexID(TexId(fontTexture));
    // Frees the pixel copy in main memory, which is no longer needed once the texture is uploaded.
    io.Fonts->ClearTexData();
    // Opaque black in the byte order of PackColor.
    const uint32_t black = 0xff000000u;
    blackTexture = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, &black);
    worldList = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());

    // Uniform locations are fixed once a program is linked, so they are looked up here and not in
    // the frame. GL ignores writes to location -1, which is what an unused uniform gives.
    meshProgram = LinkProgram(kMeshVs, kMeshFs);
    meshViewProj = glGetUniformLocation(meshProgram, "uViewProj");
    meshLightDir = glGetUniformLocation(meshProgram, "uLightDir");
    meshLightColor = glGetUniformLocation(meshProgram, "uLightColor");
    meshAmbient = glGetUniformLocation(meshProgram, "uAmbient");
    fxProgram = LinkProgram(kFxVs, kFxFs);
    fxViewProj = glGetUniformLocation(fxProgram, "uViewProj");
    fxTex = glGetUniformLocation(fxProgram, "uTex");
    uiProgram = LinkProgram(kUiVs, kUiFs);
    uiProj = glGetUniformLocation(uiProgram, "uProj");
    uiTex = glGetUniformLocation(uiProgram, "uTex");
    brightProgram = LinkProgram(kFullscreenVs, kBrightFs);
    brightTex = glGetUniformLocation(brightProgram, "uTex");
    brightThreshold = glGetUniformLocation(brightProgram, "uThreshold");
    blurProgram = LinkProgram(kFullscreenVs, kBlurFs);
    blurTex = glGetUniformLocation(blurProgram, "uTex");
    blurStep = glGetUniformLocation(blurProgram, "uStep");
    compositeProgram = LinkProgram(kFullscreenVs, kCompositeFs);
    compScene = glGetUniformLocation(compositeProgram, "uScene");
    compGlow = glGetUniformLocation(compositeProgram, "uGlow");
    compIntensity = glGetUniformLocation(compositeProgram, "uGlowIntensity");
    compGrade = glGetUniformLocation(compositeProgram, "uGrade");
    compExposure = glGetUniformLocation(compositeProgram, "uExposure");
    compContrast = glGetUniformLocation(compositeProgram, "uContrast");
    compSaturation = glGetUniformLocation(compositeProgram, "uSaturation");
    compFilter = glGetUniformLocation(compositeProgram, "uFilter");

    // The primitive meshes, uploaded once: position, normal and colour per vertex, instanced
    // matrices and colours from a shared buffer.
    glGenBuffers(1, &instanceVbo);
    // The instance buffer has to exist before the first Upload, which points the mesh's instance
    // attributes at it.
    meshes.resize(kShapeCount);
    for (int shape = 0; shape < kShapeCount; ++shape) {
        const MeshData& data = PrimitiveMesh::Get(PrimitiveShape(shape));
        Upload(data, meshes[size_t(shape)]);
        // One slot for the whole shape, so that slot number, mesh index and shape number are equal
        // for the primitives.
        slots.push_back({size_t(shape), 0, uint32_t(data.indices.size())});
    }
    // Kept as long as the slots vector: an instance list is found by slot number.
    opaque.resize(slots.size());

    glGenVertexArrays(1, &fxVao);
    glBindVertexArray(fxVao);
    glGenBuffers(1, &fxVbo);
    // An attribute pointer records the buffer bound at the time of the call, so the buffer is
    // bound first. Later uploads refill the same buffer and need no new pointers.
    glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps bytes 0 to 255 onto 0 to 1, undoing PackColor.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FxVertex),
                          reinterpret_cast<void*>(offsetof(FxVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(FxVertex), reinterpret_cast<void*>(offsetof(FxVertex, mode)));

    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiEbo);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // The index buffer binding is part of the vertex array, which must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));

    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);
    // GL keeps an error until it is read, so one check at the end covers the setup calls above.
    if (GLenum err = glGetError(); err != GL_NO_ERROR)
        throw PlatformError("OpenGL error " + std::to_string(err) + " while setting up the renderer.");
}

// Also runs on a half-built renderer. GL ignores the name 0 in these deletes, and names are zeroed
// afterwards, so a second call finds nothing to free. The GL context must still be current.
void GlRenderer::Impl::Shutdown() {
    if (imgui) {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::SetCurrentContext(imgui);
        // The SDL backend keeps its data in the ImGui context, so it is shut down while that
        // context is current and before it is destroyed.
        if (attached) ImGui_ImplSDL2_Shutdown();
        worldList.reset();
        ImGui::DestroyContext(imgui);
        // If the renderer's context was the current one, it is now destroyed and must not be put
        // back.
        ImGui::SetCurrentContext(previous == imgui ? nullptr : previous);
        imgui = nullptr;
    }
    for (auto& [key, t] : targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.texture);
        glDeleteRenderbuffers(1, &t.depth);
    }
    targets.clear();
    for (auto& entry : images) glDeleteTextures(1, &entry.second.texture);
    images.clear();
    glDeleteFramebuffers(1, &post.sceneFbo);
    glDeleteTextures(1, &post.sceneTex);
    glDeleteRenderbuffers(1, &post.sceneDepth);
    glDeleteFramebuffers(2, post.glowFbo);
    glDeleteTextures(2, post.glowTex);
    post = {};
    for (auto& m : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        m = {};
    }
    meshes.clear();
    slots.clear();
    assetMeshes.clear();
    GLuint buffers[] = {instanceVbo, fxVbo, uiVbo, uiEbo};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {fxVao, uiVao, emptyVao};
    glDeleteVertexArrays(3, arrays);
    GLuint textures[] = {fontTexture, blackTexture};
    glDeleteTextures(2, textures);
    for (GLuint p : {meshProgram, fxProgram, uiProgram, brightProgram, blurProgram, compositeProgram})
        if (p) glDeleteProgram(p);
    meshProgram = fxProgram = uiProgram = brightProgram = blurProgram = compositeProgram = 0;
    instanceVbo = fxVbo = uiVbo = uiEbo = fxVao = uiVao = emptyVao = fontTexture = blackTexture = 0;
}

// Interleaves position, normal and colour into 10 floats per vertex, 40 bytes, and fills the
// buffers. Missing normals point up and missing colours are white, so a mesh with positions and
// indices alone still draws.
void GlRenderer::Impl::Upload(const MeshData& data, MeshBuffers& mb) {
    std::vector<float> vertices;
    vertices.reserve(data.VertexCount() * 10);
    for (size_t i = 0; i < data.VertexCount(); ++i) {
        Vec3 p = data.positions[i];
        Vec3 n = i < data.normals.size() ? data.normals[i] : Vec3::Up();
        Color c = i < data.colors.size() ? data.colors[i] : Color::White();
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    // A repeated upload keeps the same GL names and replaces their content, so draw slots that
    // refer to this mesh stay valid.
    if (!mb.vao) {
        glGenVertexArrays(1, &mb.vao);
        glGenBuffers(1, &mb.vbo);
        glGenBuffers(1, &mb.ebo);
    }
    glBindVertexArray(mb.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mb.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    // Colour sits at location 8 because 2 to 7 hold the instance data.
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Bound while the mesh's vertex array is, which ties this index buffer to it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mb.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    mb.indexCount = GLsizei(data.indices.size());
    // A divisor of 1 advances these attributes once per instance instead of once per vertex.
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The enabled instance attributes need a buffer behind them; drawing later moves them to the
    // right offset.
    BindInstances(mb, 0);
}

// Finds or makes the GPU copy of one mesh of an asset. It may grow meshes, slots and opaque, so
// references into those vectors must not be held across a call.
std::pair<size_t, size_t> GlRenderer::Impl::AssetSlots(const MeshView& view) {
    const MeshAsset* asset = view.meshAsset.Get();
    const MeshData& data = view.meshData();
    if (!asset || data.indices.empty()) return {0, 0};
    // The lookup inserts an empty entry for a mesh not met before, recognised below by its
    // slotCount of 0.
    UploadedMesh& u = assetMeshes[{asset->id().index, asset->id().generation, view.meshIndex}];
    if (u.slotCount == 0 || u.version != asset->version()) {
        if (u.slotCount == 0) {
            u.buffers = meshes.size();
            meshes.emplace_back();
        }
        Upload(data, meshes[u.buffers]);
        // Slots are consecutive, so a changed part count needs a new run at the end; the old run
        // is left without instances. A mesh that had slots 6 and 7 and now has three parts moves
        // to 8, 9 and 10.
        if (u.slotCount != data.PartCount()) {
            u.firstSlot = slots.size();
            u.slotCount = data.PartCount();
            slots.resize(slots.size() + u.slotCount);
            // Done here because the caller puts instances into these slots right after.
            opaque.resize(slots.size());
        }
        for (size_t k = 0; k < u.slotCount; ++k) {
            MeshData::Part part = data.PartAt(k);
            slots[u.firstSlot + k] = {u.buffers, part.firstIndex, part.indexCount};
        }
        u.version = asset->version();
    }
    return {u.firstSlot, u.slotCount};
}

// Frees meshes whose asset is gone. The generation is part of the id, so a newer object at the
// same index does not keep them alive.
void GlRenderer::Impl::PurgeAssetMeshes() {
    for (auto it = assetMeshes.begin(); it != assetMeshes.end();) {
        auto [index, generation, mesh] = it->first;
        if (ObjectTable::Resolve(ObjectId{index, generation})) {
            ++it;
            continue;
        }
        // The buffers go; their slots stay, empty, so that no other index moves.
        MeshBuffers& mb = meshes[it->second.buffers];
        glDeleteVertexArrays(1, &mb.vao);
        glDeleteBuffers(1, &mb.vbo);
        glDeleteBuffers(1, &mb.ebo);
        mb = {};
        // DrawOpaque skips slots without indices, so the deleted vertex array is not used.
        for (size_t k = 0; k < it->second.slotCount; ++k) slots[it->second.firstSlot + k].indexCount = 0;
        it = assetMeshes.erase(it);
    }
}

// Points the instance attributes at a place in the shared buffer. OpenGL 3.3 has no draw call that
// takes a first instance, so the offset goes into the pointers: a run starting at instance 10
// begins at byte 960. Leaves the mesh's vertex array bound for the draw.
void GlRenderer::Impl::BindInstances(const MeshBuffers& mesh, size_t offsetBytes) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetBytes + c * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetBytes + offsetof(Instance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetBytes + offsetof(Instance, emission)));
}

// Returns the up-to-date GPU side of a render target, made or rebuilt if its size or version
// changed. The result refers into an unordered_map, whose elements keep their address when others
// are inserted, so DrawCamera may hold it while Gather asks for more targets.
GlTarget& GlRenderer::Impl::TargetFor(const RenderTarget& rt) {
    uint64_t key = uint64_t(rt.id().index) << 32 | rt.id().generation;
    GlTarget& t = targets[key];
    // A size of zero or less becomes 1, and the upper limit keeps a mistaken value from asking for
    // a huge texture.
    int w = std::clamp(rt.width, 1, 8192), h = std::clamp(rt.height, 1, 8192);
    if (t.fbo && t.version == rt.version() && t.width == w && t.height == h) return t;
    // Met while another picture is being drawn (a UI texture of a world canvas): put that back.
    GLint previousFbo = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The framebuffer is kept over a rebuild, while texture and depth buffer are replaced and
    // attached again.
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.texture);
    glDeleteRenderbuffers(1, &t.depth);
    t.texture = MakeTexture(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    // Zeroed after the delete, so a target that no longer wants depth does not keep a dead name.
    t.depth = 0;
    if (rt.depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    t.width = w;
    t.height = h;
    t.version = rt.version();
    // A texture no camera has drawn into yet shows its clear colour.
    glViewport(0, 0, w, h);
    glClearColor(rt.clearColor.r, rt.clearColor.g, rt.clearColor.b, rt.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | (rt.depth ? GL_DEPTH_BUFFER_BIT : 0));
    // Without these two lines the camera that was being drawn would go on in the wrong framebuffer
    // with the wrong viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return t;
}

void GlRenderer::Impl::PurgeTargets() {
    for (auto it = targets.begin(); it != targets.end();) {
        // Takes the key apart as TargetFor composed it; the narrowing cast keeps the low 32 bits,
        // the generation.
        ObjectId id{uint32_t(it->first >> 32), uint32_t(it->first)};
        if (ObjectTable::Resolve(id)) {
            ++it;
            continue;
        }
        glDeleteFramebuffers(1, &it->second.fbo);
        glDeleteTextures(1, &it->second.texture);
        glDeleteRenderbuffers(1, &it->second.depth);
        it = targets.erase(it);
    }
}

// Looks an image up by name and loads it on first use. The pointer refers into the map and holds
// until the content folder changes, when the map is emptied.
const ImageTexture* GlRenderer::Impl::Image(const std::string& name) {
    // Names are paths in the content folder: another folder (a test's, the checker's) starts over.
    if (const std::string& folder = Assets::ContentFolder(); folder != imagesFolder) {
        for (auto& entry : images) glDeleteTextures(1, &entry.second.texture);
        images.clear();
        imagesFolder = folder;
    }
    auto found = images.find(name);
    if (found == images.end()) {
        ImageTexture made;
        try {
            ImageData image = ImageFile::Load(name);
            ImageFile::Premultiply(image);
            // Rows are read without padding, whatever the width.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            made.texture = MakeTexture(image.width, image.height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
            // Works on the texture MakeTexture left bound. The smaller levels are averaged from
            // premultiplied pixels, so the colour of transparent pixels does not bleed into the
            // edges.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glGenerateMipmap(GL_TEXTURE_2D);
            made.width = image.width;
            made.height = image.height;
        } catch (const ContentError& e) {
            // The checker reports such a file; a name set in code is reported here, once.
            Log::Error(std::string("Image \"") + name + "\" is drawn as flat colour: " + e.what());
        }
        // A failed image is stored too, with texture 0. The next lookup then finds it and neither
        // reads the file nor logs again.
        found = images.emplace(name, made).first;
    }
    return found->second.texture ? &found->second : nullptr;
}

// Adapts Image for the painter, with an empty image for one that did not load. The function
// captures this renderer and must not outlive it.
UiPainter::ImageLookup GlRenderer::Impl::ImageLookup() {
    return [this](const std::string& name) {
        const ImageTexture* t = Image(name);
        return t ? UiPainter::Image{TexId(t->texture), float(t->width), float(t->height)} : UiPainter::Image{};
    };
}

// Makes the offscreen buffers for a given size, or returns at once when they already fit. Names
// are 0 the first time, which the deletes ignore.
void GlRenderer::Impl::EnsurePost(int w, int h) {
    if (post.sceneFbo && post.width == w && post.height == h) return;
    glDeleteFramebuffers(1, &post.sceneFbo);
    glDeleteTextures(1, &post.sceneTex);
    glDeleteRenderbuffers(1, &post.sceneDepth);
    glDeleteFramebuffers(2, post.glowFbo);
    glDeleteTextures(2, post.glowTex);
    post.width = w;
    post.height = h;
    // Half-float colour keeps emission above 1 for the glow to find.
    post.sceneTex = MakeTexture(w, h, GL_RGBA16F, GL_RGBA, GL_FLOAT, nullptr);
    glGenRenderbuffers(1, &post.sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, post.sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &post.sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, post.sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, post.sceneTex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, post.sceneDepth);
    // Glow works at a quarter of the size: 1920 by 1080 gives 480 by 270. The lower limit covers
    // pictures under 4 pixels.
    post.glowWidth = std::max(1, w / 4);
    post.glowHeight = std::max(1, h / 4);
    glGenFramebuffers(2, post.glowFbo);
    for (int i = 0; i < 2; ++i) {
        post.glowTex[i] = MakeTexture(post.glowWidth, post.glowHeight, GL_RGBA16F, GL_RGBA, GL_FLOAT, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, post.glowFbo[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, post.glowTex[i], 0);
    }
    // Leaves the screen bound, so the caller has to bind the framebuffer it wants afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---------------------------------------------------------------------------------------------
// The frame

void GlRenderer::RenderFrame() {
    // The game may have an ImGui context of its own; it is restored on the normal path and on an
    // exception.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_impl->imgui);
    try {
        DrawFrame();
    } catch (...) {
        // Close the debug UI's frame, so the next one can begin.
        if (ImGui::GetCurrentContext()->WithinFrameScope) ImGui::EndFrame();
        ImGui::SetCurrentContext(previous);
        throw;
    }
    ImGui::SetCurrentContext(previous);
}

// The order matters: the ImGui frame opens first, since the cameras use its fonts and draw lists,
// then come the cameras, overlay canvases, inspector, console and notice. ImGui's result goes onto
// the screen last, over the scene.
void GlRenderer::DrawFrame() {
    Impl& m = *_impl;
    ImGuiIO& io = ImGui::GetIO();
    Vec2 screen = Screen::Size();
    // The framebuffer can have more pixels than the screen has units. With no size given, the two
    // count as equal.
    Vec2 fb = _framebuffer.x >= 1 && _framebuffer.y >= 1 ? _framebuffer : screen;
    if (m.attached) ImGui_ImplSDL2_NewFrame();
    // Set after the SDL backend's own NewFrame, which writes these same three fields. A 1280 by
    // 720 screen on a 2560 by 1440 framebuffer gives a scale of 2.
    io.DisplaySize = {screen.x, screen.y};
    io.DisplayFramebufferScale = {fb.x / screen.x, fb.y / screen.y};
    // ImGui requires a step above zero, so a frame without elapsed time counts as a tenth of a
    // millisecond.
    io.DeltaTime = std::max(Time::RealDelta(), 1e-4f);
    ImGui::NewFrame();
    m.drawCalls = 0;
    m.uiGraphics = 0;

    if (Input::KeyPressed(Key::F1)) m.inspector.Toggle();
    RenderSystem& rs = RenderSystem::Get();
    if (Input::KeyPressed(Key::F2)) rs.SetDebugDraw(!rs.debugDraw());
    if (Input::KeyPressed(Key::BackQuote)) {
        DebugConsole& console = Services::Console();
        // While the console asks for its code it counts as shown, so the key closes it then as
        // well.
        if (console.IsOpen() || console.IsAskingForCode()) console.Close();
        else console.RequestOpen();
    }

    // Purged before drawing, so the objects of destroyed targets and assets are freed even if
    // nothing new is loaded.
    m.PurgeTargets();
    m.PurgeAssetMeshes();
    m.ambient = rs.ambientLight();
    // Black means no direct light: without a directional light the meshes show ambient and
    // emission alone.
    m.lightColor = Color::Black();
    m.lightDir = {0, -1, 0};
    // The shader takes one light. The first directional one in the live list wins, and other kinds
    // are passed over.
    for (const Light* l : Light::AllLive()) {
        if (l->type != LightType::Directional) continue;
        m.lightDir = l->transform().forward().Normalized();
        m.lightColor = l->color * l->intensity;
        break;
    }

    // World texts have no live list of their own: find them once per frame.
    m.worldTexts.clear();
    if (Application::Exists()) {
        Application::Current().ActiveScene().ForEach([&m](SceneObject& o) {
            if (WorldText* t = o.Get<WorldText>(); t && t->IsActiveAndEnabled()) m.worldTexts.push_back(t);
        });
    }

    // Set anew each frame, since a frame that ended in an exception may have left other state
    // behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_SCISSOR_TEST);
    // Clockwise triangles count as front faces. DrawOpaque culls the back ones, so with the other
    // setting meshes would show their insides.
    glFrontFace(GL_CW);

    m.cameras = Camera::AllLive();
    // Cameras that draw into a texture go first, so the screen cameras can show this frame's
    // picture of it. Within each group depth decides, and the stable sort keeps equal depths in
    // the order they came alive.
    std::stable_sort(m.cameras.begin(), m.cameras.end(), [](const Camera* a, const Camera* b) {
        bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth() < b->depth();
    });
    Camera* debugCamera = Camera::Main();
    // Debug shapes go to one camera. Without a main camera it is the last screen camera in drawing
    // order, whose picture lies on top.
    if (!debugCamera)
        for (Camera* c : m.cameras)
            if (!c->targetTexture()) debugCamera = c;
    bool screenDrawn = false;
    for (Camera* cam : m.cameras) {
        if (!cam->targetTexture() && !screenDrawn) {
            // The screen starts black under the first camera; later ones draw over it.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, GLsizei(fb.x), GLsizei(fb.y));
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            screenDrawn = true;
        }
        m.DrawCamera(*cam, fb, rs.debugDraw() && cam == debugCamera);
    }
    // With no camera on the screen, the last frame's picture would stay there.
    if (!screenDrawn) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, GLsizei(fb.x), GLsizei(fb.y));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Overlay canvases, in their sorting order, under the debug windows.
    m.canvases.clear();
    if (UiSystem* ui = UiSystem::Find())
        for (Canvas* c : ui->canvases())
            if (c->IsRoot() && c->mode() == CanvasMode::ScreenOverlay) m.canvases.push_back(c);
    // The sort is stable, so canvases with equal sorting orders keep the order of the UI system's
    // list.
    std::stable_sort(m.canvases.begin(), m.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    {
        // The background list lies behind ImGui's windows, which puts the game's UI under the
        // inspector and the console.
        UiPainter painter(*ImGui::GetBackgroundDrawList(), m.uiFont, [&m](const RenderTarget& t) {
            return TexId(m.TargetFor(t).texture);
        }, m.ImageLookup());
        for (Canvas* c : m.canvases) painter.PaintOverlay(*c, screen.y);
        m.uiGraphics += painter.painted();
    }

    m.inspector.Draw();
    m.DrawConsole();
    m.DrawNotice(rs.notice());
    // Closes the ImGui frame and makes its draw data, so nothing may be added after it.
    ImGui::Render();
    m.DrawImGui(ImGui::GetDrawData(), fb);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Draws one camera into its target, or into the screen where framebuffer 0 stands for it. With
// post effects the scene goes into a side buffer first, and RunPost writes the result to the
// destination.
void GlRenderer::Impl::DrawCamera(Camera& cam, Vec2 framebuffer, bool debugShapes) {
    RenderTarget* target = cam.targetTexture();
    GlTarget* t = target ? &TargetFor(*target) : nullptr;
    int w = t ? t->width : int(framebuffer.x), h = t ? t->height : int(framebuffer.y);
    if (w < 1 || h < 1) return;
    GLuint destination = t ? t->fbo : 0;
    const PostProcessLayer* pp = cam.Get<PostProcessLayer>();
    // The layer must be enabled and ask for at least one effect; otherwise the detour through the
    // side buffer is skipped.
    bool usePost = pp && pp->IsActiveAndEnabled() && (pp->glow || pp->colorGrade);

    if (usePost) {
        EnsurePost(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, post.sceneFbo);
        if (cam.clear() == CameraClear::DepthOnly || cam.clear() == CameraClear::Nothing) {
            // Effects work on what the camera adds to the picture below it.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, destination);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // Binding GL_FRAMEBUFFER sets the read and the draw side together, so this also undoes
            // the read binding above.
            glBindFramebuffer(GL_FRAMEBUFFER, post.sceneFbo);
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
    }
    glViewport(0, 0, w, h);
    // Clearing depth obeys the depth mask, so writing must be on before the clear.
    glDepthMask(GL_TRUE);
    switch (cam.clear()) {
        case CameraClear::Skybox:
        case CameraClear::SolidColor: {
            Color bg = cam.backgroundColor();
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }

    const Transform& ct = cam.transform();
    camPos = ct.position();
    Quat r = ct.rotation();
    camForward = r * Vec3::Forward();
    camRight = r * Vec3::Right();
    camUp = r * Vec3::Up();
    // The view matrix applies first: world to camera, then camera to clip space.
    Mat4 viewProj = cam.projectionMatrix() * cam.viewMatrix();

    Gather(cam, h, viewProj);
    // Comes after Gather, which empties the lists these shapes are added to.
    if (debugShapes) GatherDebugShapes();
    // The order of these three is fixed. DrawOpaque uploads the instances that DrawTransparent
    // also reads, and sets the light for them. DrawLines refills the effects buffer, so it has to
    // wait until the transparent triangles are drawn.
    DrawOpaque(viewProj);
    DrawTransparent(viewProj);
    DrawLines(viewProj);
    if (t) t->drawn = true;
    if (usePost) RunPost(*pp, w, h, destination);
}

// The right and up vectors are half the quad's size. Two triangles, p0 p1 p2 and p0 p2 p3, add 6
// vertices to fx. The lower corners get uv1.y, because images have their first row at the top.
void GlRenderer::Impl::AddFxQuad(Vec3 c, Vec3 right, Vec3 up, uint32_t color, float mode, ImVec2 uv0, ImVec2 uv1) {
    Vec3 p0 = c - right - up, p1 = c + right - up, p2 = c + right + up, p3 = c - right + up;
    auto v = [&](Vec3 p, float u, float vv) { fx.push_back({p.x, p.y, p.z, u, vv, color, mode}); };
    v(p0, uv0.x, uv1.y);
    v(p1, uv1.x, uv1.y);
    v(p2, uv1.x, uv0.y);
    v(p0, uv0.x, uv1.y);
    v(p2, uv1.x, uv0.y);
    v(p3, uv0.x, uv0.y);
}

// Copies an ImGui draw list into fx with its indices resolved and its flat points moved into the
// world by the model matrix. A draw command becomes one transparent item, as each may use another
// texture; order and distance are shared, so the sequence number keeps them in painting order.
void GlRenderer::Impl::AddDrawList(const ImDrawList& list, const Mat4& model, int order, float distance) {
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        auto first = uint32_t(fx.size());
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
            // Indices count from the command's vertex offset, not from the start of the list.
            const ImDrawVert& v = list.VtxBuffer[int(cmd.VtxOffset + list.IdxBuffer[int(cmd.IdxOffset + i)])];
            Vec3 p = model.MultiplyPoint3x4({v.pos.x, v.pos.y, 0});
            fx.push_back({p.x, p.y, p.z, v.uv.x, v.uv.y, v.col, 0});
        }
        // A command without a texture falls back to the font atlas.
        GLuint tex = cmd.TextureId ? GlTex(cmd.TextureId) : fontTexture;
        transparent.push_back({order, distance, -1, first, cmd.ElemCount, tex});
    }
}

// Fills the frame lists for one camera: opaque instances by slot, transparent instances, effect
// triangles and the items that put the transparent parts in order. It issues no scene draw calls,
// though it may upload images, meshes and targets on first use.
void GlRenderer::Impl::Gather(const Camera& cam, int viewportHeight, const Mat4& viewProj) {
    const Frustum frustum(viewProj);
    for (auto& list : opaque) list.clear();
    transparentInstances.clear();
    transparent.clear();
    fx.clear();
    lines.clear();
    const LayerMask mask = cam.cullingMask();
    // A texel of the font atlas that is plain white. Flat colour is drawn by sampling it, so it
    // needs no shader of its own.
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const TypeInfo& meshType = TypeInfo::Of<MeshView>();

    for (RenderView* view : RenderView::All()) {
        if (!view->IsActiveAndEnabled() || !mask.Contains(view->sceneObject().layer())) continue;
        const Transform& tr = view->transform();
        const Material* mat = view->DrawMaterial();
        Color tint = mat ? mat->color : Color::White();
        // Depth along the view direction, not straight-line distance, so it agrees with the order
        // of planes facing the camera.
        auto distance = [&](Vec3 p) { return Vec3::Dot(p - camPos, camForward); };

        // The comparison settles plain mesh views; the cast also catches types derived from it.
        if (&view->Type() == &meshType || dynamic_cast<MeshView*>(view)) {
            auto* mesh = static_cast<MeshView*>(view);
            const Mat4& model = tr.localToWorld();
            const Box3& local = mesh->meshData().bounds;
            // The lengths of the transformed axes are the world scale. For extents of 0.5 and a
            // scale of 2, the radius is the length of (1, 1, 1), about 1.73, which encloses the
            // box however it is rotated.
            Vec3 axes[3] = {model.MultiplyVector({1, 0, 0}), model.MultiplyVector({0, 1, 0}), model.MultiplyVector({0, 0, 1})};
            float radius = Vec3(local.extents.x * axes[0].Length(), local.extents.y * axes[1].Length(),
                                local.extents.z * axes[2].Length()).Length();
            if (!frustum.SphereVisible(model.MultiplyPoint3x4(local.center), radius)) continue;
            // The primitive's slot, clamped to 0 to 5 so that an out-of-range number cannot index
            // past the shapes. A view with an asset replaces the range, possibly with one of zero
            // parts.
            std::pair<size_t, size_t> range{std::clamp(int(mesh->mesh), 0, kShapeCount - 1), 1};
            if (mesh->UsesAsset()) range = AssetSlots(*mesh);
            for (size_t part = 0; part < range.second; ++part) {
                size_t slot = range.first + part;
                const Material* pm = part == 0 ? mat : view->DrawMaterial(part);
                Color color = pm ? pm->color : Color::White();
                bool unlit = pm && pm->shader.find("Unlit") != std::string::npos;
                Instance inst = MakeInstance(model, color, pm ? pm->emissionColor : Color::Black(), unlit);
                // Meshes that are nearly opaque are treated as opaque: they write depth and are
                // drawn in batches. The others become single items to be sorted with the effects.
                if (color.a < 0.999f) {
                    // The item stores its place in transparentInstances; DrawTransparent adds the
                    // number of opaque instances to find it in the shared buffer.
                    transparent.push_back({view->sortingOrder, distance(tr.position()), int(slot),
                                           uint32_t(transparentInstances.size()), 0, 0});
                    transparentInstances.push_back(inst);
                } else {
                    opaque[slot].push_back(inst);
                }
            }
            continue;
        }
        // The views below append to fx, and the item added at the end covers what came after this
        // index.
        auto first = uint32_t(fx.size());
        Vec3 anchor = tr.position();
        GLuint texture = fontTexture;
        if (auto* sprite = dynamic_cast<SpriteView*>(view)) {
            Vec3 scale = tr.lossyScale();
            // A negative scale does not mirror a sprite; flipX and flipY do. A width of 2 at scale
            // -3 gives a half width of 3.
            Vec2 half{sprite->size.x * std::fabs(scale.x) * 0.5f, sprite->size.y * std::fabs(scale.y) * 0.5f};
            const ImageTexture* image = sprite->sprite.empty() ? nullptr : Image(sprite->sprite);
            if (image) {
                texture = image->texture;
                // Flipping swaps the two ends of the uv range and leaves the corners in place.
                ImVec2 uv0(sprite->flipX ? 1 : 0, sprite->flipY ? 1 : 0), uv1(sprite->flipX ? 0 : 1, sprite->flipY ? 0 : 1);
                AddFxQuad(anchor, camRight * half.x, camUp * half.y, PackColor(sprite->color * tint), 0, uv0, uv1);
            } else {
                // No image, or one that failed to load: the same quad, flat-coloured through the
                // white texel.
                AddFxQuad(anchor, camRight * half.x, camUp * half.y, PackColor(sprite->color * tint), 0, white, white);
            }
        } else if (auto* effect = dynamic_cast<ParticleEffect*>(view)) {
            // Particles in local space follow the object through its matrix; those in world space
            // stay where they are.
            const Mat4* local = effect->worldSpace ? nullptr : &tr.localToWorld();
            // A material with an image draws it on each particle; else particles are soft dots.
            const ImageTexture* image = mat && !mat->texture.empty() ? Image(mat->texture) : nullptr;
            if (image) texture = image->texture;
            for (const Particle& p : effect->particles()) {
                Vec3 at = local ? local->MultiplyPoint3x4(p.position) : p.position;
                float half = p.size * 0.5f;
                // The mode picks the look: 0 samples the material's image, 1 draws the soft dot.
                AddFxQuad(at, camRight * half, camUp * half, PackColor(p.color * tint), image ? 0.0f : 1.0f, {0, 0}, {1, 1});
            }
        } else if (auto* trail = dynamic_cast<TrailEffect*>(view)) {
            const auto& pts = trail->points();
            size_t n = pts.size();
            // The ribbon runs from the oldest point to the object itself.
            auto pointAt = [&](size_t i) { return i < n ? pts[i].position : anchor; };
            auto ageAt = [&](size_t i) { return i < n ? trail->AgeFraction(i) : 0.0f; };
            size_t count = n + 1;
            // If the newest point lies on the object, the extra end point is left out, since a
            // segment without length has no direction. With no points the count is 1, and the loop
            // below makes no segment.
            if (n > 0 && Vec3::SqrDistance(pts[n - 1].position, anchor) < 1e-10f) count = n;
            for (size_t i = 0; i + 1 < count; ++i) {
                Vec3 side[2];
                uint32_t colors[2];
                for (int k = 0; k < 2; ++k) {
                    size_t j = i + size_t(k);
                    Vec3 p = pointAt(j);
                    // The direction comes from the neighbours on both sides, clamped at the ends.
                    // Two segments that meet therefore compute the same edge at their shared
                    // point, and the ribbon has no gaps.
                    Vec3 tangent = pointAt(std::min(j + 1, count - 1)) - pointAt(j > 0 ? j - 1 : 0);
                    float age = ageAt(j);
                    // Age 0 is the object's end and has the start width. From 0.4 to 0, a point at
                    // age 0.25 is 0.3 wide.
                    float width = Math::LerpUnclamped(trail->startWidth, trail->endWidth, age);
                    // Perpendicular to the ribbon and to the line of sight, so the strip turns its
                    // flat side to the camera.
                    side[k] = Vec3::Cross(tangent, camPos - p).Normalized() * (width * 0.5f);
                    colors[k] = PackColor(Color::Lerp(trail->startColor, trail->endColor, age) * tint);
                }
                Vec3 a = pointAt(i), b = pointAt(i + 1);
                FxVertex q[4] = {{0, 0, 0, white.x, white.y, colors[0], 0},
                                 {0, 0, 0, white.x, white.y, colors[0], 0},
                                 {0, 0, 0, white.x, white.y, colors[1], 0},
                                 {0, 0, 0, white.x, white.y, colors[1], 0}};
                Vec3 corners[4] = {a - side[0], a + side[0], b + side[1], b - side[1]};
                for (int k = 0; k < 4; ++k) {
                    q[k].x = corners[k].x;
                    q[k].y = corners[k].y;
                    q[k].z = corners[k].z;
                }
                fx.insert(fx.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
            }
        } else {
            // Other kinds of view have no drawing here.
            continue;
        }
        // An effect without particles or a trail without segments adds no item.
        if (fx.size() > first)
            transparent.push_back({view->sortingOrder, distance(anchor), -1, first, uint32_t(fx.size() - first), texture});
    }

    // World canvases and 3D labels: painted in their own units, turned to face the camera. Their
    // lists are never scissored, but text is clipped on the CPU against the list's clip rect: it
    // spans the whole of their units (the screen's rect would drop whatever lies above or left
    // of their origin).
    const ImVec2 kWorldClipMin(-1e7f, -1e7f), kWorldClipMax(1e7f, 1e7f);
    Quat facing = cam.transform().rotation();
    auto textures = [this](const RenderTarget& rt) { return TexId(TargetFor(rt).texture); };
    if (UiSystem* ui = UiSystem::Find()) {
        for (Canvas* c : ui->canvases()) {
            if (!c->IsRoot() || c->mode() != CanvasMode::WorldSpace || !mask.Contains(c->sceneObject().layer())) continue;
            const Transform& tr = c->transform();
            Vec3 s = tr.lossyScale();
            // The list is reused for one canvas after another. That works because AddDrawList
            // copies the vertices to fx before the next reset.
            worldList->_ResetForNewFrame();
            // Anti-aliased edges are a pixel wide: tell the list how large a pixel is in its units.
            float depth = Vec3::Dot(tr.position() - camPos, camForward);
            // Pixels per canvas unit: at 100 pixels per world unit and a scale of 0.01 it is 1, so
            // the fringe is one unit wide. The lower limits avoid dividing by zero for a flattened
            // canvas.
            float pixelsPerUnit = PixelsPerUnit(cam, depth, viewportHeight) * std::max(std::fabs(s.y), 1e-6f);
            worldList->_FringeScale = 1.0f / std::max(pixelsPerUnit, 1e-6f);
            worldList->PushClipRect(kWorldClipMin, kWorldClipMax);
            worldList->PushTextureID(TexId(fontTexture));
            UiPainter painter(*worldList, uiFont, textures, ImageLookup());
            painter.PaintWorld(*c);
            uiGraphics += painter.painted();
            // The y scale is negated because painted coordinates run downward and the world's y
            // runs up. Mirrored winding does no harm here, as the effects are drawn without
            // culling.
            Mat4 model = Mat4::TRS(tr.position(), facing, {s.x, -s.y, s.z});
            AddDrawList(*worldList, model, 0, Vec3::Dot(tr.position() - camPos, camForward));
        }
    }
    for (WorldText* text : worldTexts) {
        if (!mask.Contains(text->sceneObject().layer())) continue;
        const Transform& tr = text->transform();
        // The character size multiplies the object's scale, so the fringe computed below takes it
        // into account.
        Vec3 s = tr.lossyScale() * text->characterSize();
        worldList->_ResetForNewFrame();
        float depth = Vec3::Dot(tr.position() - camPos, camForward);
        float pixelsPerUnit = PixelsPerUnit(cam, depth, viewportHeight) * std::max(std::fabs(s.y), 1e-6f);
        worldList->_FringeScale = 1.0f / std::max(pixelsPerUnit, 1e-6f);
        worldList->PushClipRect(kWorldClipMin, kWorldClipMax);
        worldList->PushTextureID(TexId(fontTexture));
        UiPainter painter(*worldList, uiFont, textures, ImageLookup());
        painter.PaintWorldText(*text);
        // Unlike a canvas, a text chooses its own rotation, given the camera's.
        Mat4 model = Mat4::TRS(tr.position(), text->DrawRotation(facing), {s.x, -s.y, s.z});
        AddDrawList(*worldList, model, 0, Vec3::Dot(tr.position() - camPos, camForward));
    }
}

void GlRenderer::Impl::GatherDebugShapes() {
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    auto line = [&](Vec3 a, Vec3 b, uint32_t c) {
        // A line is two vertices, which DrawLines draws with the effects shader and the white
        // texel.
        lines.push_back({a.x, a.y, a.z, white.x, white.y, c, 0});
        lines.push_back({b.x, b.y, b.z, white.x, white.y, c, 0});
    };
    for (const Debug::Shape& s : Debug::Shapes()) {
        uint32_t c = PackColor(s.color);
        switch (s.kind) {
            case Debug::Shape::Line: line(s.a, s.b, c); break;
            case Debug::Shape::Sphere: {
                // The shape carries a radius in b.x, while the sphere mesh is scaled by its
                // diameter.
                float d = s.b.x * 2;
                opaque[size_t(PrimitiveShape::Sphere)].push_back(
                    MakeInstance(Mat4::TRS(s.a, Quat::Identity(), {d, d, d}), s.color, Color::Black(), true));
                break;
            }
            case Debug::Shape::Box:
                // Here b holds the box's full size on each axis and goes into the scale as it is.
                opaque[size_t(PrimitiveShape::Cube)].push_back(
                    MakeInstance(Mat4::TRS(s.a, Quat::Identity(), s.b), s.color, Color::Black(), true));
                break;
            case Debug::Shape::WireSphere: {
                // Three circles of 32 segments, one around each axis, make 96 lines.
                constexpr int kSegments = 32;
                float r = s.b.x;
                for (int axis = 0; axis < 3; ++axis) {
                    for (int i = 0; i < kSegments; ++i) {
                        float a0 = float(i) / kSegments * 2 * Math::Pi, a1 = float(i + 1) / kSegments * 2 * Math::Pi;
                        auto at = [&](float a) {
                            float x = std::cos(a) * r, y = std::sin(a) * r;
                            return axis == 0 ? s.a + Vec3{0, x, y} : axis == 1 ? s.a + Vec3{x, 0, y} : s.a + Vec3{x, y, 0};
                        };
                        line(at(a0), at(a1), c);
                    }
                }
                break;
            }
        }
    }
}

// Uploads the instances of this camera, transparent ones included, then draws the opaque ones with
// one call per slot in use.
void GlRenderer::Impl::DrawOpaque(const Mat4& viewProj) {
    uploads.clear();
    for (auto& list : opaque) uploads.insert(uploads.end(), list.begin(), list.end());
    // Appended even when there is nothing opaque: DrawTransparent relies on this upload and on the
    // light uniforms set below.
    uploads.insert(uploads.end(), transparentInstances.begin(), transparentInstances.end());
    if (uploads.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uploads.size() * sizeof(Instance)), uploads.data(), GL_STREAM_DRAW);

    glUseProgram(meshProgram);
    glUniformMatrix4fv(meshViewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(meshLightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(meshLightColor, lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(meshAmbient, ambient.r, ambient.g, ambient.b);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    size_t offset = 0;
    // The offset follows the order of the upload. With 3 instances in slot 0 and 5 in slot 2, slot
    // 2 starts at instance 3.
    for (size_t s = 0; s < slots.size(); ++s) {
        size_t n = opaque[s].size();
        if (n == 0) continue;
        const DrawSlot& slot = slots[s];
        if (slot.indexCount > 0) {
            BindInstances(meshes[slot.buffers], offset * sizeof(Instance));
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(slot.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(size_t(slot.firstIndex) * sizeof(uint32_t)), GLsizei(n));
            ++drawCalls;
        }
        // Counted even when the slot has no indices, as its instances still take up room in the
        // buffer.
        offset += n;
    }
}

// Draws meshes and effect triangles mixed, back to front. Items are not merged, since neighbours
// in the sorted order may differ in program or texture.
void GlRenderer::Impl::DrawTransparent(const Mat4& viewProj) {
    if (transparent.empty()) return;
    // Ties keep the order they were gathered in (a canvas's pieces stay in painting order).
    for (size_t i = 0; i < transparent.size(); ++i) transparent[i].sequence = uint32_t(i);
    // Lower sortingOrder first, then the farthest first. The sequence number decides ties, so the
    // plain sort gives the same result as a stable one.
    std::sort(transparent.begin(), transparent.end(), [](const TransparentItem& a, const TransparentItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
    if (!fx.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(fx.size() * sizeof(FxVertex)), fx.data(), GL_STREAM_DRAW);
    }
    // The transparent instances start after these in the shared buffer, so opaque must not change
    // between DrawOpaque and this sum.
    size_t opaqueInstances = 0;
    for (auto& list : opaque) opaqueInstances += list.size();
    glEnable(GL_BLEND);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they do not hide
    // each other.
    glDepthMask(GL_FALSE);
    // State is switched when the kind of item changes, not for each item.
    int bound = 0;  // 1 mesh program, 2 fx program
    for (const TransparentItem& item : transparent) {
        if (item.shape >= 0) {
            if (bound != 1) {
                glUseProgram(meshProgram);
                glUniformMatrix4fv(meshViewProj, 1, GL_FALSE, viewProj.m);
                glEnable(GL_CULL_FACE);
                // Meshes put out straight alpha, the effects shader premultiplied.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                bound = 1;
            }
            const DrawSlot& slot = slots[size_t(item.shape)];
            BindInstances(meshes[slot.buffers], (opaqueInstances + item.first) * sizeof(Instance));
            glDrawElementsInstanced(GL_TRIANGLES, GLsizei(slot.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(size_t(slot.firstIndex) * sizeof(uint32_t)), 1);
        } else {
            if (bound != 2) {
                glUseProgram(fxProgram);
                glUniformMatrix4fv(fxViewProj, 1, GL_FALSE, viewProj.m);
                glUniform1i(fxTex, 0);
                // Drawing a mesh item binds that mesh's vertex array, so this one is bound again
                // at each switch back.
                glBindVertexArray(fxVao);
                // Quads, trails and mirrored canvases can face either way.
                glDisable(GL_CULL_FACE);
                glActiveTexture(GL_TEXTURE0);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                bound = 2;
            }
            glBindTexture(GL_TEXTURE_2D, item.texture);
            glDrawArrays(GL_TRIANGLES, GLint(item.first), GLsizei(item.count));
        }
        ++drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the debug lines through the effects program. The depth test stays on, so the scene hides
// lines behind it.
void GlRenderer::Impl::DrawLines(const Mat4& viewProj) {
    if (lines.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, fxVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(lines.size() * sizeof(FxVertex)), lines.data(), GL_STREAM_DRAW);
    glUseProgram(fxProgram);
    glUniformMatrix4fv(fxViewProj, 1, GL_FALSE, viewProj.m);
    glUniform1i(fxTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glBindVertexArray(fxVao);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_LINES, 0, GLsizei(lines.size()));
    glDisable(GL_BLEND);
    ++drawCalls;
}

// Turns the side buffer's picture into the final one: bright parts are extracted at quarter size,
// blurred, then combined with the scene into the destination.
void GlRenderer::Impl::RunPost(const PostProcessLayer& pp, int w, int h, GLuint destination) {
    // The passes cover the whole picture and must not be rejected. The full-screen triangle runs
    // counter-clockwise, a back face under the winding set in DrawFrame, so culling would drop it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    glActiveTexture(GL_TEXTURE0);
    GLuint glow = blackTexture;
    if (pp.glow && pp.glowIntensity > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, post.glowFbo[0]);
        glViewport(0, 0, post.glowWidth, post.glowHeight);
        glUseProgram(brightProgram);
        glUniform1i(brightTex, 0);
        glUniform1f(brightThreshold, pp.glowThreshold);
        glBindTexture(GL_TEXTURE_2D, post.sceneTex);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glUseProgram(blurProgram);
        glUniform1i(blurTex, 0);
        // The blur reaches about the same share of the picture whatever its size.
        float spread = std::max(0.0f, pp.glowRadius) * std::max(1.0f, float(post.glowHeight) / 135.0f);
        // A horizontal pass from texture 0 to 1 and a vertical one back, done twice. The result
        // ends up in texture 0, which is the one handed to the composite.
        for (int pass = 0; pass < 2; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, post.glowFbo[1]);
            glUniform2f(blurStep, spread / float(post.glowWidth), 0);
            glBindTexture(GL_TEXTURE_2D, post.glowTex[0]);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glBindFramebuffer(GL_FRAMEBUFFER, post.glowFbo[0]);
            glUniform2f(blurStep, 0, spread / float(post.glowHeight));
            glBindTexture(GL_TEXTURE_2D, post.glowTex[1]);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        // One bright pass and four blur passes.
        drawCalls += 5;
        glow = post.glowTex[0];
    }
    // The destination is bound after the glow passes, which bound framebuffers and a viewport of
    // their own.
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, w, h);
    glUseProgram(compositeProgram);
    glUniform1i(compScene, 0);
    glUniform1i(compGlow, 1);
    glUniform1f(compIntensity, pp.glow ? pp.glowIntensity : 0.0f);
    glUniform1i(compGrade, pp.colorGrade ? 1 : 0);
    glUniform1f(compExposure, pp.exposure);
    glUniform1f(compContrast, pp.contrast);
    glUniform1f(compSaturation, pp.saturation);
    glUniform4f(compFilter, pp.colorFilter.r, pp.colorFilter.g, pp.colorFilter.b, pp.colorFilter.a);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glow);
    // Unit 0 is made active again, as later texture binds go to the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, post.sceneTex);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    // The next camera expects the depth test on; blending and culling are set by the draw steps
    // that need them.
    glEnable(GL_DEPTH_TEST);
}

// Draws ImGui's lists over the screen in framebuffer pixels. It sets the state it needs and at the
// end turns off scissoring and blending, since a later glClear would be cut to the last scissor
// box.
void GlRenderer::Impl::DrawImGui(ImDrawData* data, Vec2 framebuffer) {
    if (!data || data->CmdListsCount == 0) return;
    int fbw = int(framebuffer.x), fbh = int(framebuffer.y);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbw, fbh);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
    float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
    // An orthographic projection with y pointing down, stored column by column. On a display 720
    // high, y = 0 maps to 1, the top, and y = 720 to -1.
    const float proj[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    glUseProgram(uiProgram);
    glUniformMatrix4fv(uiProj, 1, GL_FALSE, proj);
    glUniform1i(uiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo);
    ImVec2 scale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Each list replaces the buffers' content, so its indices start from zero again.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * int(sizeof(ImDrawVert))), list->VtxBuffer.Data,
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * int(sizeof(ImDrawIdx))),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset marker is a special value, not a function to call. It needs no work
                // here, as the state is set once above.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // Clip rectangles come in display units and are scaled to framebuffer pixels.
            float x0 = (cmd.ClipRect.x - l) * scale.x, y0 = (cmd.ClipRect.y - t) * scale.y;
            float x1 = (cmd.ClipRect.z - l) * scale.x, y1 = (cmd.ClipRect.w - t) * scale.y;
            // An empty rectangle shows nothing, and a negative size would be a GL error.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts from the bottom, ImGui from the top: in a framebuffer 720 high, a clip
            // from y 100 to 300 becomes a box at 420 with height 200.
            glScissor(GLint(x0), GLint(float(fbh) - y1), GLsizei(x1 - x0), GLsizei(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, GlTex(cmd.GetTexID()));
            // The base vertex is added to each index after it is read, which is what lets 16-bit
            // indices reach beyond 65536 vertices.
            glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(cmd.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)), GLint(cmd.VtxOffset));
            ++drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// A dark box with light text at the centre of the screen, over the game and its debug windows.
void GlRenderer::Impl::DrawNotice(const std::string& text) {
    if (text.empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    // The pivot of one half puts the window's middle, not its corner, at the screen's centre.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSizeConstraints({0, 0}, {io.DisplaySize.x * 0.9f, io.DisplaySize.y * 0.9f});
    ImGui::SetNextWindowBgAlpha(0.92f);
    // Focus brings the notice to the front of the other windows in each frame it is shown.
    ImGui::SetNextWindowFocus();
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("##notice", nullptr, flags)) {
        // The text wraps a little inside the window's size limit of 0.9, so that it need not be
        // cut at the right edge.
        ImGui::PushTextWrapPos(io.DisplaySize.x * 0.85f);
        ImGui::TextColored({1, 0.85f, 0.4f, 1}, "%s", text.c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
}

// Draws the panel in one of two forms: a masked field while the console asks for its code, or tabs
// with log, watches and commands above an input line. Every path that begins the window also ends
// it before closing the console.
void GlRenderer::Impl::DrawConsole() {
    if (!Application::Exists()) return;
    DebugConsole& console = Services::Console();
    // The text field takes the keys as soon as the panel shows it: the code first, then commands.
    static int shownMode = 0;  // 0 hidden, 1 asking for the code, 2 open
    if (!console.IsOpen() && !console.IsAskingForCode()) {
        shownMode = 0;
        return;
    }
    const int mode = console.IsAskingForCode() ? 1 : 2;
    // True in the first frame of a mode alone. Asking for focus in each frame would keep it from
    // the other widgets.
    const bool focusField = mode != shownMode;
    shownMode = mode;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({10, io.DisplaySize.y * 0.5f}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({std::min(640.0f, io.DisplaySize.x - 20), io.DisplaySize.y * 0.45f}, ImGuiCond_FirstUseEver);
    bool open = true;
    if (!ImGui::Begin("Console (`)", &open)) {
        ImGui::End();
        // ImGui clears the flag when the user clicks the close button; the console object holds
        // the real state and has to be told.
        if (!open) console.Close();
        return;
    }
    // Static, as the text has to last from frame to frame. The code field and the command field
    // share it, so a submitted code is cleared at once.
    static std::string line;
    if (console.IsAskingForCode()) {
        ImGui::TextUnformatted("Entry code:");
        if (focusField) ImGui::SetKeyboardFocusHere();
        if (ImGui::InputText("##code", &line, ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_Password)) {
            console.SubmitCode(line);
            line.clear();
        }
        ImGui::End();
        if (!open) console.Close();
        return;
    }
    if (ImGui::BeginTabBar("console")) {
        if (ImGui::BeginTabItem("Log")) {
            if (ImGui::SmallButton("Clear")) console.ClearLog();
            // A negative height means all the space but this much, which leaves a row free at the
            // bottom of the tab.
            ImGui::BeginChild("log", {0, -ImGui::GetFrameHeightWithSpacing()});
            for (const auto& entry : console.LogLines()) {
                ImVec4 base = entry.level == LogLevel::Info      ? ImVec4(0.85f, 0.85f, 0.85f, 1)
                              : entry.level == LogLevel::Warning ? ImVec4(1, 0.8f, 0.3f, 1)
                                                                 : ImVec4(1, 0.4f, 0.35f, 1);
                bool firstSpan = true;
                for (const auto& span : DebugConsole::ParseMarkup(entry.text)) {
                    // No spacing, so the coloured spans of a line read as one text. The first span
                    // starts a new row.
                    if (!firstSpan) ImGui::SameLine(0, 0);
                    firstSpan = false;
                    ImVec4 c = span.color ? ImVec4(span.color->r, span.color->g, span.color->b, span.color->a) : base;
                    ImGui::TextColored(c, "%s", span.text.c_str());
                }
            }
            // Follows new lines while the view is at the bottom. If the user has scrolled up, the
            // position is left alone.
            if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
            ImGui::EndChild();
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Watch")) {
            for (const auto& [name, value] : console.Watches()) ImGui::Text("%s: %s", name.c_str(), value.c_str());
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Commands")) {
            for (const DebugConsole::Command* c : console.Commands()) {
                // Copied because running the command may change the command list that c points
                // into.
                std::string name = c->name;
                std::string description = c->description;
                if (ImGui::Button(name.c_str())) {
                    console.Execute(name);
                    break;  // commands may have changed: the pointers are stale
                }
                if (!description.empty()) {
                    ImGui::SameLine();
                    ImGui::TextDisabled("%s", description.c_str());
                }
            }
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    // Acts on the next widget, the command field, so it has to stand directly before it.
    if (focusField) ImGui::SetKeyboardFocusHere();
    if (ImGui::InputTextWithHint("##command", "command [arguments], Enter; help lists them", &line,
                                 ImGuiInputTextFlags_EnterReturnsTrue)) {
        console.ExecuteLine(line);
        line.clear();
        // Enter ends the editing; -1 refers to the field just drawn and gives the focus back for
        // the next command.
        ImGui::SetKeyboardFocusHere(-1);
    }
    ImGui::End();
    if (!open) console.Close();
}

}  // namespace Engine
