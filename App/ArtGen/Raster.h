#pragma once
// A small software rasteriser for the game's icons: shapes are signed-distance functions in pixel
// units, and a pixel's coverage is the part of a one-pixel band around the edge it lies in, so
// every edge comes out antialiased without supersampling. Pixels are straight (not premultiplied)
// RGBA in floats; `Over` composes a colour with a coverage onto them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ArtGen {

struct V2 {
    double x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline double Len(V2 a) { return std::sqrt(Dot(a, a)); }
inline V2 Rotate(V2 p, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};
// "#RRGGBB" as a colour, `alpha` as its opacity.
Rgba Hex(const char* rgb, double alpha = 1);
Rgba Mix(Rgba a, Rgba b, double t);

// A signed distance in pixels: negative inside.
using Shape = std::function<double(V2)>;

// The shapes, centred where their arguments say, in pixel coordinates (y grows downwards).
Shape Circle(V2 centre, double radius);
Shape Box(V2 centre, V2 half, double cornerRadius = 0, double radians = 0);
// A segment of thickness 2 * radius with round ends.
Shape Capsule(V2 a, V2 b, double radius);
// A closed polygon (any winding, convex or not).
Shape Polygon(std::vector<V2> points);
// The band of width 2 * halfWidth around a circle, from angle `from` to `to` (radians, y down,
// 0 along +x), with round ends; a full ring when the span covers 2 pi.
Shape Arc(V2 centre, double radius, double halfWidth, double from, double to);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Grow(Shape s, double by);  // by > 0 grows the shape (an outline below it)

class Image {
public:
    Image(int width, int height) : _w(width), _h(height), _px(size_t(width) * height, Rgba{0, 0, 0, 0}) {}
    int width() const { return _w; }
    int height() const { return _h; }

    // Paints the shape with one colour, or with a colour that depends on the position.
    void Fill(const Shape& shape, Rgba colour);
    void Fill(const Shape& shape, const std::function<Rgba(V2)>& colour);
    // Sets each pixel's colour and alpha from a function (for soft, shape-free images).
    void Paint(const std::function<Rgba(V2)>& colour);

    // 8-bit straight RGBA, rows top first; alpha 0 pixels have their colour cleared, so nothing
    // hidden changes the file.
    std::vector<uint8_t> Bytes() const;
    bool WritePng(const std::string& path) const;

private:
    void Over(size_t index, Rgba c, double coverage);
    int _w, _h;
    std::vector<Rgba> _px;  // straight alpha, starts transparent
};

}  // namespace ArtGen
