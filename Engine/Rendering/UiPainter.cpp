/*
 * Walks a canvas's graphics in order and writes them as triangles and text into one draw list.
 * PaintOverlay and PaintWorld differ only in the point mapping they hand to PaintCanvas, which
 * turns each element's corners into a Frame. Shapes are then worked out in local units with y up,
 * and Frame::Map carries them into the draw list. PaintGraphic picks the path by the graphic's
 * type, with a flat shape as the fallback when a picture has no texture. The working buffers are
 * members reused between calls, so calls on one painter must not overlap.
 */
#include "Engine/Rendering/UiPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiGraphic.h"
#include "Engine/UI/UiImage.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiRoundedImage.h"
#include "Engine/UI/UiText.h"
#include "Engine/UI/UiTexture.h"
#include "Engine/UI/WorldText.h"
#include "Engine/Rendering/RenderTarget.h"

namespace Engine {

namespace {
ImU32 ToImColor(Color c) {
    // Clamps to 0..1 before scaling, with NaN and infinity taken as 0, so lround gets a value it
    // can represent. For example 0.5 gives 127.5, which rounds to 128.
    auto byte = [](float v) { return int(std::lround(Math::Clamp01(std::isfinite(v) ? v : 0) * 255)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Positive angles turn counterclockwise where y is up: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * Math::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where a ray from `c` along `d` leaves the rectangle [0, w] x [0, h] (c inside or on it).
Vec2 ExitPoint(Vec2 c, Vec2 d, float w, float h) {
    // The smallest t over the sides the ray heads for is where it leaves. From (0, 0) along
    // (0.707, 0.707) in a 200 x 100 box, the right side gives 282.8 and the top 141.4, so the exit
    // is (100, 100).
    float t = INFINITY;
    // Components below 1e-6 are ignored. A ray along an edge may carry a tiny rounding error
    // towards the outside, and without this limit it would stop at its own start.
    if (d.x > 1e-6f) t = std::min(t, (w - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (h - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    // A direction of zero length meets no side, and the result is then the start point itself.
    if (!std::isfinite(t)) t = 0;
    return {Math::Clamp(c.x + d.x * t, 0.0f, w), Math::Clamp(c.y + d.y * t, 0.0f, h)};
}
}  // namespace

// An element's rectangle carried into draw-list space: local (x, y) in [0, w] x [0, h], y up,
// maps to origin + ax * x + ay * y.
struct UiPainter::Frame {
    // The axes hold draw-list units per local unit, so they carry the element's rotation and scale
    // as well as the flip of y.
    Vec2 origin, ax, ay;
    float w = 0, h = 0;
    Vec2 Map(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
};

// The list is held by reference and the font by plain pointer, so both must outlive the painter.
UiPainter::UiPainter(ImDrawList& list, ImFont* font, TextureLookup textures, ImageLookup images)
    : _list(list), _font(font), _textures(std::move(textures)), _images(std::move(images)) {}

void UiPainter::PaintOverlay(const Canvas& canvas, float screenHeight) {
    // World x and y are taken as screen pixels, z is dropped, and y is measured from the top
    // instead of the bottom.
    PaintCanvas(canvas, [screenHeight](Vec3 p) { return Vec2{p.x, screenHeight - p.y}; });
}

void UiPainter::PaintWorld(const Canvas& canvas) {
    // The matrix is fetched once for the whole canvas. The lambda may hold it by reference because
    // PaintCanvas uses the mapping only during the call.
    Mat4 toLocal = canvas.transform().worldToLocal();
    PaintCanvas(canvas, [&toLocal](Vec3 p) {
        Vec3 l = toLocal.MultiplyPoint3x4(p);
        return Vec2{l.x, -l.y};
    });
}

void UiPainter::PaintWorldText(const WorldText& text) {
    if (text.text().empty()) return;
    float size = float(text.fontSize());
    // The box is the origin itself: alignment says which side of it the text grows to.
    PaintText(text.text(), size, text.alignment(), false, {0, 0}, {0, 0}, ToImColor(text.color()));
    ++_painted;
}

void UiPainter::PaintCanvas(const Canvas& canvas, const std::function<Vec2(Vec3)>& map) {
    _graphics.clear();
    canvas.CollectGraphics(_graphics);
    for (const UiGraphic* g : _graphics) {
        const UiRect* rect = g->rect();
        if (!rect) continue;
        Rect r = rect->rect();
        // Written as a negated comparison so that a NaN size is skipped too; the sizes are
        // divisors just below.
        if (!(r.width > 0) || !(r.height > 0)) continue;
        auto corners = rect->WorldCorners();  // lower left, upper left, upper right, lower right
        Frame f;
        f.w = r.width;
        f.h = r.height;
        // Three corners are enough, as the mapping is taken to be affine. On a screen 600 high, a
        // 100 x 50 element with its lower left at (10, 20) gets origin (10, 580), ax (1, 0) and ay
        // (0, -1), so its local top left (0, 50) lands at (10, 530).
        f.origin = map(corners[0]);
        f.ax = (map(corners[3]) - f.origin) / r.width;
        f.ay = (map(corners[1]) - f.origin) / r.height;
        PaintGraphic(*g, f);
    }
}

// The linear methods give a box of four points, the first its lower left and the third its upper
// right; callers rely on those two positions. A radial method gives a fan, except when it is full.
UiPainter::FillShape UiPainter::FillGeometry(int method, int origin, bool clockwise, float amount, float w, float h) {
    FillShape s;
    amount = Math::Clamp01(std::isfinite(amount) ? amount : 0);
    if (amount <= 0 || w <= 0 || h <= 0) return s;
    auto box = [&s](Vec2 lo, Vec2 hi) { s.points = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}; };
    switch (FillMethod(method)) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right, any other value from the left. With width 200 and
            // amount 0.25, origin 1 covers x from 150 to 200.
            if (origin == 1) box({w * (1 - amount), 0}, {w, h});
            else box({0, 0}, {w * amount, h});
            return s;
        case FillMethod::Vertical:
            if (origin == 1) box({0, h * (1 - amount)}, {w, h});
            else box({0, 0}, {w, h * amount});
            return s;
        default:
            break;
    }
    // A full radial fill is the whole rectangle, so it becomes a plain box and skips the fan.
    if (amount >= 1) {
        box({0, 0}, {w, h});
        return s;
    }
    // Radial fills sweep from a start direction around a centre; the start lies half the full
    // sweep away from the inward direction, on the side the sweep comes from.
    Vec2 centre, inward;
    float full;
    // Brings any origin, negative ones included, into 0..3 for the tables below: 5 becomes 1 and
    // -1 becomes 3.
    int o = ((origin % 4) + 4) % 4;
    if (FillMethod(method) == FillMethod::Radial90) {
        full = 90;
        // Lower left, upper left, upper right, lower right.
        static constexpr Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = {corners[o].x * w, corners[o].y * h};
        // The inward direction is always at 45 degrees, not along the rectangle's own diagonal, so
        // that half of the 90 degree sweep to either side ends exactly on an edge.
        inward = Vec2{corners[o].x > 0 ? -1.0f : 1.0f, corners[o].y > 0 ? -1.0f : 1.0f}.Normalized();
    } else if (FillMethod(method) == FillMethod::Radial180) {
        full = 180;
        static constexpr Vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        static constexpr Vec2 normals[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        centre = {edges[o].x * w, edges[o].y * h};
        inward = normals[o];
    } else {
        full = 360;
        static constexpr Vec2 starts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
        centre = {w * 0.5f, h * 0.5f};
        // This half turn is undone by the one that yields the start below, so a full circle begins
        // at the listed direction whichever way it turns.
        inward = Rotate(starts[o], clockwise ? -180.0f : 180.0f);
    }
    float sign = clockwise ? -1.0f : 1.0f;  // clockwise turns by negative angles (y up)
    // For Radial180 from the bottom, clockwise, inward is up and the start becomes left: the fill
    // sweeps from left over the top to the right.
    Vec2 start = Rotate(inward, -sign * full * 0.5f);
    float sweep = full * amount;
    float startAngle = std::atan2(start.y, start.x) * Math::Rad2Deg;

    // Boundary points at the start, at every rectangle corner inside the sweep, and at the end,
    // so consecutive points share an edge of the rectangle and the fan is exact.
    std::vector<std::pair<float, Vec2>> stops;
    // Each stop pairs the degrees swept from the start with its boundary point. Radial90 at origin
    // 0, counterclockwise, half full in a 100 x 100 box, starts at (100, 0) and ends at (100,
    // 100), which with the centre makes one triangle covering half the box.
    stops.push_back({0, ExitPoint(centre, start, w, h)});
    const Vec2 rectCorners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (Vec2 c : rectCorners) {
        Vec2 d = c - centre;
        // The centre of a Radial90 fill is itself a corner and has no direction from there. The
        // tolerance grows with the rectangle's size.
        if (d.Length() < 1e-5f * (w + h)) continue;
        float a = std::atan2(d.y, d.x) * Math::Rad2Deg;
        // Adding 720 keeps the value positive, since fmod keeps the sign of its input. A corner at
        // -90 degrees with a clockwise start at 90 gives 180 + 720 = 900, so 180 degrees along the
        // sweep.
        float along = std::fmod((a - startAngle) * sign + 720.0f, 360.0f);
        // Corners that coincide with the start or the end are left out, as those points are added
        // on their own.
        if (along > 1e-3f && along < sweep - 1e-3f) stops.push_back({along, c});
    }
    stops.push_back({sweep, ExitPoint(centre, Rotate(start, sign * sweep), w, h)});
    // The corners were visited in a fixed order, not in sweep order; unsorted, the fan's triangles
    // would overlap.
    std::sort(stops.begin(), stops.end(), [](auto& a, auto& b) { return a.first < b.first; });
    s.fan = true;
    s.centre = centre;
    for (auto& [along, p] : stops) s.points.push_back(p);
    // Keep the fan counterclockwise, as the painter expects.
    if (clockwise) std::reverse(s.points.begin(), s.points.end());
    return s;
}

void UiPainter::FillConvex(const Frame& f, const Vec2* local, size_t count, unsigned color) {
    if (count < 3) return;
    for (size_t i = 0; i < count; ++i) {
        Vec2 m = f.Map(local[i]);
        _list.PathLineTo({m.x, m.y});
    }
    // Fills the collected path and also empties it, so the next shape starts from no points.
    _list.PathFillConvex(color);
}

void UiPainter::FillBox(const Frame& f, Vec2 lo, Vec2 hi, unsigned color) {
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    FillConvex(f, corners, 4, color);
}

void UiPainter::FillFan(const Frame& f, Vec2 centre, const std::vector<Vec2>& local, unsigned color) {
    if (local.size() < 2) return;
    // Plain triangles: anti-aliased fringes would show seams between the fan's triangles.
    int n = int(local.size());
    // The reserved counts must match what is written: n points and the centre make n + 1 vertices,
    // and n - 1 triangles take three indices each. Three points give 4 vertices and 6 indices.
    _list.PrimReserve((n - 1) * 3, n + 1);
    // The atlas's white pixel lets the vertex colour through unchanged. This relies on the font
    // atlas being the bound texture.
    ImVec2 uv = _list._Data->TexUvWhitePixel;
    // Read after the reserve, which may start a new vertex offset and reset the index, and before
    // the writes, which advance it.
    auto base = ImDrawIdx(_list._VtxCurrentIdx);
    Vec2 c = f.Map(centre);
    _list.PrimWriteVtx({c.x, c.y}, uv, color);
    for (Vec2 p : local) {
        Vec2 m = f.Map(p);
        _list.PrimWriteVtx({m.x, m.y}, uv, color);
    }
    for (int i = 0; i < n - 1; ++i) {
        _list.PrimWriteIdx(base);
        _list.PrimWriteIdx(ImDrawIdx(base + 1 + i));
        _list.PrimWriteIdx(ImDrawIdx(base + 2 + i));
    }
}

void UiPainter::PaintGraphic(const UiGraphic& g, const Frame& f) {
    Color color = g.EffectiveColor();
    // Invisible graphics, and those whose alpha is NaN, are neither drawn nor counted.
    if (!(color.a > 0)) return;
    ImU32 col = ToImColor(color);
    ++_painted;

    if (auto* text = dynamic_cast<const UiText*>(&g)) {
        if (text->text().empty()) return;
        // Text stays upright: it fills the box that the corners span.
        Vec2 pts[4] = {f.Map({0, 0}), f.Map({0, f.h}), f.Map({f.w, f.h}), f.Map({f.w, 0})};
        Vec2 lo = pts[0], hi = pts[0];
        for (Vec2 p : pts) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // The length of ay turns the font size into draw-list units: size 20 on an axis of length
        // 2 is drawn at 40.
        float size = float(text->fontSize()) * f.ay.Length();
        PaintText(text->text(), size, text->alignment(), text->wrap(), lo, hi, col);
        return;
    }

    if (auto* tex = dynamic_cast<const UiTexture*>(&g)) {
        void* id = tex->texture() ? _textures(*tex->texture()) : nullptr;
        Vec2 p0 = f.Map({0, f.h}), p1 = f.Map({f.w, f.h}), p2 = f.Map({f.w, 0}), p3 = f.Map({0, 0});
        // Without a picture the element still shows, as a flat box in its tint.
        if (!id) {
            FillBox(f, {0, 0}, {f.w, f.h}, col);
            return;
        }
        // Textures keep their rows bottom up: v grows upwards, as the uv rectangle does.
        Rect uv = tex->uvRect();
        _list.AddImageQuad(id, {p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}, {uv.x, uv.yMax()},
                           {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}, col);
        return;
    }

    auto* image = dynamic_cast<const UiImage*>(&g);
    auto* rounded = dynamic_cast<const UiRoundedImage*>(&g);
    // Rounded graphics pass over the picture and are drawn as flat shapes below. The size test
    // matters because PaintImage divides by the picture's width and height.
    if (image && !rounded && !image->sprite().empty() && _images) {
        if (Image picture = _images(image->sprite()); picture.texture && picture.width > 0 && picture.height > 0) {
            PaintImage(*image, picture, f, col);
            return;
        }
    }
    Vec2 lo{0, 0}, hi{f.w, f.h};
    if (image && image->imageType() == ImageType::Filled) {
        FillShape shape = FillGeometry(int(image->fillMethod()), image->fillOrigin(), image->fillClockwise(),
                                       image->fillAmount(), f.w, f.h);
        if (shape.points.empty()) return;
        // A radial fill returns here, so rounded corners apply only to boxes, whether full or
        // partly filled.
        if (shape.fan) {
            FillFan(f, shape.centre, shape.points, col);
            return;
        }
        lo = shape.points[0];
        hi = shape.points[2];
    }
    if (rounded) {
        // No radius may exceed half the shorter side, or neighbouring arcs would overlap: a 100 x
        // 40 box cuts a radius of 30 to 20.
        float limit = std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f;
        // Corners in the order upper left, upper right, lower right, lower left.
        float r[4];
        for (int i = 0; i < 4; ++i) r[i] = Math::Clamp(rounded->cornerRadius(i), 0.0f, limit);
        if (r[0] + r[1] + r[2] + r[3] > 0) {
            _scratch.clear();
            struct Corner {
                Vec2 centre;
                // The angle in degrees at which the corner's quarter arc begins; it runs 90
                // degrees counterclockwise from there.
                float radius, from;
            };
            // Counterclockwise from the lower left.
            const Corner corners[4] = {{{lo.x + r[3], lo.y + r[3]}, r[3], 180},
                                       {{hi.x - r[2], lo.y + r[2]}, r[2], 270},
                                       {{hi.x - r[1], hi.y - r[1]}, r[1], 0},
                                       {{lo.x + r[0], hi.y - r[0]}, r[0], 90}};
            float pixels = std::max(f.ax.Length(), f.ay.Length());
            for (const Corner& c : corners) {
                // With no radius the centre is the corner itself, and one point is enough.
                if (c.radius <= 0) {
                    _scratch.push_back(c.centre);
                    continue;
                }
                // Larger arcs on screen get more segments, within 3 to 24: a radius of 20 at scale
                // 1 takes 10 steps, and one of 4 is raised from 2 to 3.
                int steps = std::clamp(int(c.radius * pixels * 0.5f), 3, 24);
                for (int s = 0; s <= steps; ++s) {
                    float a = (c.from + 90.0f * float(s) / float(steps)) * Math::Deg2Rad;
                    _scratch.push_back({c.centre.x + std::cos(a) * c.radius, c.centre.y + std::sin(a) * c.radius});
                }
            }
            FillConvex(f, _scratch.data(), _scratch.size(), col);
            return;
        }
    }
    FillBox(f, lo, hi, col);
}

void UiPainter::ImageBox(void* texture, const Frame& f, Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, unsigned color) {
    // Empty cells are normal input here: a sliced image without a left border asks for a column of
    // zero width.
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return;
    // Draw-list corners clockwise from the upper left of the frame's local box (y up).
    Vec2 p0 = f.Map({lo.x, hi.y}), p1 = f.Map(hi), p2 = f.Map({hi.x, lo.y}), p3 = f.Map(lo);
    _list.AddImageQuad(texture, {p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}, {uvLo.x, uvHi.y}, {uvHi.x, uvHi.y},
                       {uvHi.x, uvLo.y}, {uvLo.x, uvLo.y}, color);
}

void UiPainter::ImageFan(void* texture, const Frame& f, Vec2 centre, const std::vector<Vec2>& local, unsigned color) {
    if (local.size() < 2) return;
    // The push must be paired with the pop at the end, or later shapes would be drawn with this
    // texture.
    _list.PushTextureID(texture);
    int n = int(local.size());
    _list.PrimReserve((n - 1) * 3, n + 1);
    auto base = ImDrawIdx(_list._VtxCurrentIdx);
    // Image rows run top to bottom: v is 0 at the top of the frame.
    auto vertex = [&](Vec2 p) {
        // The uv follows from the point's place in the whole frame, so a partial fill uncovers the
        // picture rather than squeezing it into the visible part.
        Vec2 m = f.Map(p);
        _list.PrimWriteVtx({m.x, m.y}, {p.x / f.w, 1 - p.y / f.h}, color);
    };
    vertex(centre);
    for (Vec2 p : local) vertex(p);
    for (int i = 0; i < n - 1; ++i) {
        _list.PrimWriteIdx(base);
        _list.PrimWriteIdx(ImDrawIdx(base + 1 + i));
        _list.PrimWriteIdx(ImDrawIdx(base + 2 + i));
    }
    _list.PopTextureID();
}

void UiPainter::PaintImage(const UiImage& image, const Image& picture, const Frame& f, unsigned color) {
    void* tex = picture.texture;
    // The uv of a point of the box [lo, hi] that shows the whole image (v down from the top).
    auto whole = [&](Vec2 lo, Vec2 hi, Vec2 from, Vec2 to) {
        // Showing only the right half of a 200 x 100 box, from (100, 0) to (200, 100), yields uv
        // (0.5, 1) at its lower left and (1, 0) at its upper right.
        Vec2 size = hi - lo;
        ImageBox(tex, f, from, to, {(from.x - lo.x) / size.x, 1 - (from.y - lo.y) / size.y},
                 {(to.x - lo.x) / size.x, 1 - (to.y - lo.y) / size.y}, color);
    };
    // Local units per image pixel. A zero, negative or non-finite value becomes 1, which keeps the
    // tile sizes below above zero so that the tiling loops advance.
    const float scale = std::isfinite(image.pixelScale()) && image.pixelScale() > 0 ? image.pixelScale() : 1.0f;
    switch (image.imageType()) {
        case ImageType::Filled: {
            FillShape shape = FillGeometry(int(image.fillMethod()), image.fillOrigin(), image.fillClockwise(),
                                           image.fillAmount(), f.w, f.h);
            if (shape.points.empty()) return;
            if (shape.fan) ImageFan(tex, f, shape.centre, shape.points, color);
            else whole({0, 0}, {f.w, f.h}, shape.points[0], shape.points[2]);
            return;
        }
        case ImageType::Sliced: {
            const ImageBorder& b = image.border();
            // Negative and non-finite borders count as none.
            auto edge = [](float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; };
            float left = edge(b.left), right = edge(b.right), top = edge(b.top), bottom = edge(b.bottom);
            // Borders wider than the image, or than the rectangle, shrink in proportion.
            auto fit = [](float& a, float& c, float room) {
                if (a + c > room) {
                    const float k = room / (a + c);
                    a *= k;
                    c *= k;
                }
            };
            fit(left, right, float(picture.width));
            fit(top, bottom, float(picture.height));
            float l = left * scale, r = right * scale, t = top * scale, bo = bottom * scale;
            // The second fit limits only the drawn borders; the uv cuts keep the image's own.
            // Borders of 8 and 8 on a picture 32 wide, in a frame 10 wide at scale 1, are drawn 5
            // wide each while the cuts stay at 0.25 and 0.75.
            fit(l, r, f.w);
            fit(t, bo, f.h);
            const float xs[4] = {0, l, f.w - r, f.w};
            const float us[4] = {0, left / picture.width, 1 - right / picture.width, 1};
            const float ys[4] = {0, bo, f.h - t, f.h};  // local y up
            // Listed from the bottom up to match ys, so v falls from 1 to 0.
            const float vs[4] = {1, 1 - bottom / picture.height, top / picture.height, 0};
            // Neighbouring cuts bound nine cells: the corners keep their scaled size, the edges
            // stretch along one axis and the middle along both.
            for (int row = 0; row < 3; ++row)
                for (int column = 0; column < 3; ++column)
                    ImageBox(tex, f, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                             {us[column + 1], vs[row + 1]}, color);
            return;
        }
        case ImageType::Tiled: {
            const float tw = picture.width * scale, th = picture.height * scale;
            // Too many tiles to be worth drawing one by one: stretch the image instead.
            constexpr float kMaxTiles = 4096;
            // Compares the area ratio: a 1000 x 1000 frame with 10 x 10 tiles would need 10000
            // quads.
            if ((f.w / tw) * (f.h / th) > kMaxTiles) {
                whole({0, 0}, {f.w, f.h}, {0, 0}, {f.w, f.h});
                return;
            }
            // Whole tiles from the lower left; the last ones along each edge are cut.
            for (float y = 0; y < f.h; y += th) {
                float y1 = std::min(y + th, f.h);
                for (float x = 0; x < f.w; x += tw) {
                    float x1 = std::min(x + tw, f.w);
                    // A cut tile shows just its matching part of the image. With tiles 64 wide in
                    // a frame of 100, the second runs from 64 to 100 and ends at u = 36 / 64 =
                    // 0.5625.
                    ImageBox(tex, f, {x, y}, {x1, y1}, {0, 1}, {(x1 - x) / tw, 1 - (y1 - y) / th}, color);
                }
            }
            return;
        }
        case ImageType::Simple:
            break;
    }
    Vec2 lo{0, 0}, hi{f.w, f.h};
    if (image.preserveAspect()) {
        // The largest box of the image's shape, centred in the rectangle.
        float k = std::min(f.w / picture.width, f.h / picture.height);
        Vec2 size{picture.width * k, picture.height * k};
        lo = Vec2{(f.w - size.x) * 0.5f, (f.h - size.y) * 0.5f};
        hi = lo + size;
    }
    whole(lo, hi, lo, hi);
}

// Works in two passes: first the text is split into measured lines, then they are placed, because
// vertical alignment needs the number of lines.
void UiPainter::PaintText(const std::string& text, float size, TextAlignment alignment, bool wrap, Vec2 boxMin,
                          Vec2 boxMax, unsigned color) {
    if (!_font || !(size > 0)) return;
    float scale = size / _font->FontSize;
    float boxWidth = boxMax.x - boxMin.x;
    // The lines point into the caller's string, so they are good only during this call.
    std::vector<Line>& lines = _lines;
    lines.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    // The test includes the end so that a trailing newline yields a last, empty line: "a\n" makes
    // two lines.
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* s = p;
        // Runs at least once per paragraph, so an empty one still takes up a line's height.
        do {
            const char* cut = lineEnd;
            if (wrap && boxWidth > 0) {
                cut = _font->CalcWordWrapPositionA(scale, s, lineEnd, boxWidth);
                // The step also keeps the loop going: with the cut left at the start, the same
                // position would be tried forever.
                if (cut == s && s < lineEnd) ++cut;  // a word wider than the box still shows
            }
            // Trailing spaces are left out of the measured width, or they would shift centred and
            // right-aligned lines.
            const char* trimmed = cut;
            while (trimmed > s && trimmed[-1] == ' ') --trimmed;
            float width = _font->CalcTextSizeA(size, FLT_MAX, 0, s, trimmed).x;
            lines.push_back({s, trimmed, width});
            // Spaces at the break are skipped, so a wrapped line does not begin with an indent.
            s = cut;
            while (s < lineEnd && *s == ' ') ++s;
        } while (s < lineEnd);
        p = lineEnd + 1;
    }
    int a = int(alignment);
    // The enum is read as three rows of three: value 5 is column 2, row 1, that is right and
    // middle.
    int column = a % 3, row = a / 3;  // 0 left / upper, 1 centre / middle, 2 right / lower
    float blockHeight = size * float(lines.size());
    // Two lines of size 20 in the middle of a box from 0 to 100 start at (100 - 40) / 2 = 30.
    float y = row == 0 ? boxMin.y : (row == 1 ? (boxMin.y + boxMax.y - blockHeight) * 0.5f : boxMax.y - blockHeight);
    for (const Line& line : lines) {
        float x = column == 0 ? boxMin.x : (column == 1 ? (boxMin.x + boxMax.x - line.width) * 0.5f : boxMax.x - line.width);
        if (line.end > line.begin) _list.AddText(_font, size, {x, y}, color, line.begin, line.end);
        y += size;
    }
}

}  // namespace Engine
