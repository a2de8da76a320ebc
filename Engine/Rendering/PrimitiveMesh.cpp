/*
 * Builds the six built-in meshes in code and hands them out by shape. Each shape function fills a
 * Builder with vertices and triangles, then Finish names the mesh, measures its bounds and gives
 * it away. Sphere, capsule and the cylinder's wall are lists of rings that Revolve joins; the flat
 * shapes place their corners directly. Callers pass an outward direction with each triangle, so
 * the Builder settles the winding in one place.
 */
#include "Engine/Rendering/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

#include "Engine/Core/Reflection.h"

namespace Engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Runs during static initialisation for its side effect. The numbers must match the order of the
// enum, which Get also uses as an index.
const bool enumRegistered = [] {
    RegisterEnum<PrimitiveShape>({{"Cube", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}});
    return true;
}();

// Gathers one mesh. Vertices are not merged: corners that need different normals or texture
// coordinates must be added separately.
struct Builder {
    MeshData m;
    uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back(uv);
        return uint32_t(m.positions.size() - 1);
    }
    // Adds triangle (a, b, c), swapping two corners if needed so that it faces along `outward`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
        // The cross product is the side the corners face as given; only its sign against `outward`
        // matters, so neither vector needs unit length.
        Vec3 n = Vec3::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // Quad a-b-c-d (in order around its rim), split along a-c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    MeshData Finish(const char* name) {
        m.name = name;
        if (!m.positions.empty()) {
            // Starts from a real vertex rather than zero, so the box would not stretch to the
            // origin for a mesh that lies away from it.
            Vec3 mn = m.positions[0], mx = m.positions[0];
            for (Vec3 p : m.positions) {
                mn = Vec3::Min(mn, p);
                mx = Vec3::Max(mx, p);
            }
            m.bounds = Box3::FromMinMax(mn, mx);
        }
        // Moves the data out, so Finish must be the last call on a Builder. A member is not moved
        // by a plain return.
        return std::move(m);
    }
};

// Four vertices per face, 24 in all, because the three faces meeting at a corner need different
// normals.
MeshData Cube() {
    Builder b;
    const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n = axes[axis] * sign;
            // The next two axes in cyclic order span the face: for X they are Y and Z.
            Vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            Vec3 c = n * 0.5f;
            uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
            uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
            uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
            uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
            b.Quad(i0, i1, i2, i3, n);
        }
    }
    return b.Finish("Cube");
}

// Rings of a surface of revolution about Y: each ring has a height, a radius and a normal
// direction in the XY plane; the ring's vertices repeat the first column so the texture wraps.
struct Ring {
    float y, radius;
    Vec2 normal;  // (radial, vertical)
    float v;
};

// Appends the rings in order and joins each to the next. With 24 segments a ring has 25 vertices;
// the last lies where the first does but has u = 1 instead of 0.
void Revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
    const uint32_t first = uint32_t(b.m.positions.size());
    for (const Ring& r : rings) {
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            Vec3 radial{std::sin(a), 0, std::cos(a)};
            Vec3 n = (radial * r.normal.x + Vec3::Up() * r.normal.y).Normalized();
            b.Vertex(radial * r.radius + Vec3(0, r.y, 0), n, {float(s) / float(segments), r.v});
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        for (int s = 0; s < segments; ++s) {
            // `a` and `c` are the same column on neighbouring rings. With first = 0 and stride 25,
            // k = 1 and s = 2 give 27 and 52.
            uint32_t a = first + uint32_t(k) * stride + uint32_t(s), c = a + stride;
            // The sum of the four corner normals points away from the surface, which is enough for
            // Triangle to choose the winding.
            Vec3 out = (b.m.normals[a] + b.m.normals[a + 1] + b.m.normals[c] + b.m.normals[c + 1]);
            // Rings of radius 0 (the poles) make one of the two triangles degenerate; skip it.
            if (rings[k].radius > 0) b.Triangle(a, a + 1, c + 1, out);
            if (rings[k + 1].radius > 0) b.Triangle(a, c + 1, c, out);
        }
    }
}

MeshData Sphere() {
    Builder b;
    const int stacks = 16, segments = 24;
    std::vector<Ring> rings;
    for (int i = 0; i <= stacks; ++i) {
        float phi = kPi * float(i) / float(stacks);  // 0 at the bottom pole
        float y = -std::cos(phi), r = std::sin(phi);
        // The poles get exactly 0 because the sine of a rounded pi is not quite zero, and
        // Revolve's radius test would then keep the degenerate triangles.
        rings.push_back({y * 0.5f, i == 0 || i == stacks ? 0.0f : r * 0.5f, {r, y}, float(i) / float(stacks)});
    }
    Revolve(b, rings, segments);
    return b.Finish("Sphere");
}

MeshData Capsule() {
    Builder b;
    const int capStacks = 8, segments = 24;
    const float radius = 0.5f, half = 0.5f;  // half the straight part: total height 2
    std::vector<Ring> rings;
    for (int i = 0; i <= capStacks; ++i) {
        float phi = 0.5f * kPi * float(i) / float(capStacks);
        float y = -std::cos(phi), r = std::sin(phi);
        rings.push_back({-half + y * radius, i == 0 ? 0.0f : r * radius, {r, y}, 0});
    }
    // The equator is added a second time, now at y = 0.5 instead of -0.5. Revolve joins the two
    // equal rings, and that band is the straight wall.
    for (int i = 0; i <= capStacks; ++i) {
        float phi = 0.5f * kPi + 0.5f * kPi * float(i) / float(capStacks);
        float y = -std::cos(phi), r = std::sin(phi);
        rings.push_back({half + y * radius, i == capStacks ? 0.0f : r * radius, {r, y}, 0});
    }
    // Heights run from -1 to 1, so v follows height across caps and wall alike: the ring at y =
    // -0.5 gets 0.25.
    for (Ring& r : rings) r.v = (r.y + 1) * 0.5f;
    Revolve(b, rings, segments);
    return b.Finish("Capsule");
}

// A fan around a centre vertex. It has its own rim vertices, since the wall's normals point
// sideways; the sign of `y` decides which way it faces.
void Cap(Builder& b, float y, float radius, int segments) {
    Vec3 n = y > 0 ? Vec3::Up() : Vec3::Down();
    uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = uint32_t(b.m.positions.size());
    for (int s = 0; s < segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        b.Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The modulo closes the fan: with 24 segments the last triangle joins rim vertices 23 and 0.
    for (int s = 0; s < segments; ++s)
        b.Triangle(centre, first + uint32_t(s), first + uint32_t((s + 1) % segments), n);
}

MeshData Cylinder() {
    Builder b;
    const int segments = 24;
    // Both rings have horizontal normals, so the wall is shaded round while its edges with the
    // caps stay sharp.
    Revolve(b, {{-1, 0.5f, {1, 0}, 0}, {1, 0.5f, {1, 0}, 1}}, segments);
    Cap(b, 1, 0.5f, segments);
    Cap(b, -1, 0.5f, segments);
    return b.Finish("Cylinder");
}

MeshData Plane() {
    Builder b;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = float(x) / float(cells), v = float(z) / float(cells);
            b.Vertex({u - 0.5f, 0, v - 0.5f}, Vec3::Up(), {u, v});
        }
    // Ten cells need 11 vertices per row, so the cell at x = 3, z = 2 starts at vertex 25.
    const uint32_t stride = cells + 1;
    for (uint32_t z = 0; z < uint32_t(cells); ++z)
        for (uint32_t x = 0; x < uint32_t(cells); ++x) {
            uint32_t a = z * stride + x;
            b.Quad(a, a + 1, a + 1 + stride, a + stride, Vec3::Up());
        }
    return b.Finish("Plane");
}

MeshData Quad() {
    Builder b;
    Vec3 n = Vec3::Back();
    uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t c = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t d = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t e = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(a, c, d, e, n);
    return b.Finish("Quad");
}
}  // namespace

const MeshData& PrimitiveMesh::Get(PrimitiveShape shape) {
    // The first call builds all six, whichever shape is asked for. Their order must follow the
    // enum; a value outside 0..5 yields the cube.
    static const MeshData meshes[] = {Cube(), Sphere(), Capsule(), Cylinder(), Plane(), Quad()};
    int i = int(shape);
    return meshes[i >= 0 && i < 6 ? i : 0];
}

// The pointer stays valid because the mesh that owns the string is never rebuilt.
const char* PrimitiveMesh::Name(PrimitiveShape shape) { return Get(shape).name.c_str(); }

}  // namespace Engine
