#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Mat4.h"
#include "Engine/Math/Vec2.h"
#include "Engine/Math/Vec3.h"
#include "Engine/UI/TextAlignment.h"

struct ImDrawList;
struct ImFont;

namespace Engine {

class Canvas;
class RenderTarget;
class UiGraphic;
class UiImage;
class WorldText;

// Turns UI into Dear ImGui draw-list geometry: the graphics of a canvas in drawing order
// (rectangles, rounded rectangles, images with their fill, render-target textures, text) and
// 3D text labels. Draw-list space has y down; an overlay canvas is painted in screen pixels, a
// world canvas in its own units (the renderer then carries the list into the scene).
class UiPainter {
public:
    // The texture id of a render target's picture (0 when it has none yet).
    using TextureLookup = std::function<void*(const RenderTarget&)>;
    // A content image's texture (premultiplied) and its size in pixels; no texture for a name
    // that did not load, which is then painted as flat colour.
    struct Image {
        void* texture = nullptr;
        float width = 0, height = 0;
    };
    using ImageLookup = std::function<Image(const std::string&)>;

    // Without image lookup, images are painted as flat colour.
    UiPainter(ImDrawList& list, ImFont* font, TextureLookup textures, ImageLookup images = {});

    // An overlay canvas on a screen `screenHeight` pixels tall.
    void PaintOverlay(const Canvas& canvas, float screenHeight);
    // A world canvas in the canvas's own space (x right, y down, one unit per canvas unit).
    void PaintWorld(const Canvas& canvas);
    // Text of a 3D label around its origin, in font units (x right, y down).
    void PaintWorldText(const WorldText& text);

    // How many graphics were painted since the painter was made.
    size_t painted() const { return _painted; }

    // The corner points (counterclockwise, y up) of a filled image's visible part in a
    // rectangle of size w x h, or a fan around `centre` for the radial methods. Exposed for
    // tests: a fill of 0 gives no points.
    struct FillShape {
        bool fan = false;
        Vec2 centre;
        std::vector<Vec2> points;
    };
    static FillShape FillGeometry(int method, int origin, bool clockwise, float amount, float w, float h);

private:
    struct Frame;
    void PaintCanvas(const Canvas& canvas, const std::function<Vec2(Vec3)>& map);
    void PaintGraphic(const UiGraphic& g, const Frame& f);
    void PaintText(const std::string& text, float size, TextAlignment alignment, bool wrap, Vec2 boxMin, Vec2 boxMax,
                   unsigned color);
    void FillConvex(const Frame& f, const Vec2* local, size_t count, unsigned color);
    void FillBox(const Frame& f, Vec2 lo, Vec2 hi, unsigned color);
    void FillFan(const Frame& f, Vec2 centre, const std::vector<Vec2>& local, unsigned color);
    void PaintImage(const UiImage& image, const Image& picture, const Frame& f, unsigned color);
    // The image over the part [lo, hi] of the frame, showing its part [uvLo, uvHi] (the uv at
    // the lower left and at the upper right corner).
    void ImageBox(void* texture, const Frame& f, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, unsigned color);
    // A triangle fan, each point's uv from where it lies in the frame.
    void ImageFan(void* texture, const Frame& f, Vec2 centre, const std::vector<Vec2>& local, unsigned color);

    ImDrawList& _list;
    ImFont* _font;
    TextureLookup _textures;
    ImageLookup _images;
    std::vector<UiGraphic*> _graphics;
    std::vector<Vec2> _scratch;
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<Line> _lines;
    size_t _painted = 0;
};

}  // namespace Engine
