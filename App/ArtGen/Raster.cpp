/*
 * Builds shapes as closures that return a signed distance and blends them onto an image. Each
 * shape captures its arguments by value, so shapes can be nested and outlive the call that made
 * them. Image::Fill samples the finished function at every pixel centre, turns the distance into
 * coverage and passes it to Over. Bytes then rounds the floating-point result to 8 bits for
 * WritePng.
 */
#include "App/ArtGen/Raster.h"

#include <stb_image_write.h>

namespace ArtGen {

namespace {
constexpr double kPi = 3.14159265358979323846;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

double Channel(const char* two) { return (HexDigit(two[0]) * 16 + HexDigit(two[1])) / 255.0; }

// Projects p onto the line through a and b, then clamps t so the nearest point stays on the
// segment. A zero-length segment keeps t at 0 and acts as the point a, which avoids dividing by
// zero.
double SegmentDistance(V2 p, V2 a, V2 b) {
    const V2 ab = b - a;
    const double len2 = Dot(ab, ab);
    const double t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return Len(p - (a + ab * t));
}

double WrapAngle(double a) {
    while (a < 0) a += 2 * kPi;
    while (a >= 2 * kPi) a -= 2 * kPi;
    return a;
}
}  // namespace

Rgba Hex(const char* rgb, double alpha) {
    const char* h = rgb[0] == '#' ? rgb + 1 : rgb;
    return {Channel(h), Channel(h + 2), Channel(h + 4), alpha};
}

Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Shape Circle(V2 centre, double radius) {
    return [centre, radius](V2 p) { return Len(p - centre) - radius; };
}

Shape Box(V2 centre, V2 half, double cornerRadius, double radians) {
    return [centre, half, cornerRadius, radians](V2 p) {
        // Turning the point back by the box's angle lets the rest work on an axis-aligned box.
        const V2 q = Rotate(p - centre, -radians);
        // The corner radius shrinks the box here and is taken off the distance at the end, so the
        // outer size stays `half`: with half.x 10 and radius 3, dx is 0 at 7 and the edge lies at
        // 10.
        const double dx = std::fabs(q.x) - (half.x - cornerRadius);
        const double dy = std::fabs(q.y) - (half.y - cornerRadius);
        const double outside = Len({std::max(dx, 0.0), std::max(dy, 0.0)});
        return outside + std::min(std::max(dx, dy), 0.0) - cornerRadius;
    };
}

Shape Capsule(V2 a, V2 b, double radius) {
    return [a, b, radius](V2 p) { return SegmentDistance(p, a, b) - radius; };
}

Shape Polygon(std::vector<V2> points) {
    return [points = std::move(points)](V2 p) {
        double best = 1e30;
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const V2 a = points[j], b = points[i];
            best = std::min(best, SegmentDistance(p, a, b));
            // Each edge crossed by a ray towards +x flips `inside`. A level edge fails the first
            // test, so the division never sees a zero height.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
        }
        return inside ? -best : best;
    };
}

Shape Arc(V2 centre, double radius, double halfWidth, double from, double to) {
    const double span = to - from;
    return [centre, radius, halfWidth, from, span](V2 p) {
        const V2 d = p - centre;
        const double ring = std::fabs(Len(d) - radius) - halfWidth;
        if (span >= 2 * kPi) return ring;
        // Measuring from `from` lets an arc run across the angle where atan2 jumps.
        const double a = WrapAngle(std::atan2(d.y, d.x) - from);
        if (a <= span) return ring;
        const V2 e0 = centre + V2{std::cos(from), std::sin(from)} * radius;
        const V2 e1 = centre + V2{std::cos(from + span), std::sin(from + span)} * radius;
        // Past either end, the distance to the nearer end point makes the round cap.
        return std::min(Len(p - e0), Len(p - e1)) - halfWidth;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](V2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](V2 p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape s, double by) {
    return [s = std::move(s), by](V2 p) { return s(p) - by; };
}

void Image::Over(size_t index, Rgba c, double coverage) {
    const double a = std::clamp(c.a * coverage, 0.0, 1.0);
    if (a <= 0) return;
    Rgba& d = _px[index];
    // Colours are weighted by alpha, then divided by the new alpha because pixels are stored
    // straight. Half-opaque white over opaque black gives outA 1 and grey 0.5.
    const double outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

void Image::Fill(const Shape& shape, Rgba colour) {
    Fill(shape, [colour](V2) { return colour; });
}

void Image::Fill(const Shape& shape, const std::function<Rgba(V2)>& colour) {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const V2 p{x + 0.5, y + 0.5};
            // An edge through the pixel centre gives 0.5, a centre 0.25 outside gives 0.25, and
            // one at least 0.5 inside gives 1.
            const double coverage = std::clamp(0.5 - shape(p), 0.0, 1.0);
            if (coverage > 0) Over(size_t(y) * _w + x, colour(p), coverage);
        }
}

void Image::Paint(const std::function<Rgba(V2)>& colour) {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) _px[size_t(y) * _w + x] = colour({x + 0.5, y + 0.5});
}

std::vector<uint8_t> Image::Bytes() const {
    std::vector<uint8_t> out(_px.size() * 4);
    auto byte = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    for (size_t i = 0; i < _px.size(); ++i) {
        const uint8_t a = byte(_px[i].a);
        out[i * 4 + 0] = a ? byte(_px[i].r) : 0;
        out[i * 4 + 1] = a ? byte(_px[i].g) : 0;
        out[i * 4 + 2] = a ? byte(_px[i].b) : 0;
        out[i * 4 + 3] = a;
    }
    return out;
}

bool Image::WritePng(const std::string& path) const {
    const std::vector<uint8_t> bytes = Bytes();
    return stbi_write_png(path.c_str(), _w, _h, 4, bytes.data(), _w * 4) != 0;
}

}  // namespace ArtGen
