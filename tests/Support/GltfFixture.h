#pragma once
// Writes small glTF 2.0 files for tests and benchmarks: a tetrahedron, a box of two primitives,
// and a grid of any size. Coordinates here are glTF's own (right-handed, +X left of a viewer
// looking along +Z), with each triangle wound counter-clockwise seen from outside, as glTF wants.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport::Gltf {

struct V3 {
    float x = 0, y = 0, z = 0;
};

struct Primitive {
    std::vector<V3> positions;
    std::vector<V3> normals;                 // optional
    std::vector<std::array<float, 4>> colors;  // optional
    std::vector<uint32_t> indices;           // optional
    int material = -1;
};

struct Material {
    std::string name;
    std::array<float, 4> baseColor{1, 1, 1, 1};
    std::array<float, 3> emission{0, 0, 0};
};

struct Node {
    std::string name;
    int mesh = -1;
    V3 translation;
    std::vector<int> children;
};

struct MeshFile {
    std::vector<std::vector<Primitive>> meshes;
    std::vector<Material> materials;
    std::vector<Node> nodes;
    std::vector<int> roots;
};

// The buffer of every primitive's data and the document that describes it. `bufferUri` empty
// leaves the buffer without a URI (the BIN chunk of a .glb).
inline nlohmann::json Document(const MeshFile& model, std::string& buffer, const std::string& bufferUri) {
    using nlohmann::json;
    json doc;
    doc["asset"] = {{"version", "2.0"}, {"generator", "tarn tests"}};
    json views = json::array(), accessors = json::array(), meshes = json::array();
    auto add = [&](const void* data, size_t bytes, size_t count, const char* type, int componentType, int target) {
        while (buffer.size() % 4) buffer.push_back('\0');
        views.push_back({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes}, {"target", target}});
        buffer.append(static_cast<const char*>(data), bytes);
        accessors.push_back({{"bufferView", views.size() - 1}, {"componentType", componentType}, {"count", count}, {"type", type}});
        return int(accessors.size() - 1);
    };
    for (const auto& mesh : model.meshes) {
        json prims = json::array();
        for (const Primitive& p : mesh) {
            json attrs;
            attrs["POSITION"] = add(p.positions.data(), p.positions.size() * 12, p.positions.size(), "VEC3", 5126, 34962);
            if (!p.normals.empty())
                attrs["NORMAL"] = add(p.normals.data(), p.normals.size() * 12, p.normals.size(), "VEC3", 5126, 34962);
            if (!p.colors.empty())
                attrs["COLOR_0"] = add(p.colors.data(), p.colors.size() * 16, p.colors.size(), "VEC4", 5126, 34962);
            json prim = {{"attributes", attrs}, {"mode", 4}};
            if (!p.indices.empty())
                prim["indices"] = add(p.indices.data(), p.indices.size() * 4, p.indices.size(), "SCALAR", 5125, 34963);
            if (p.material >= 0) prim["material"] = p.material;
            prims.push_back(prim);
        }
        meshes.push_back({{"primitives", prims}});
    }
    json buf = {{"byteLength", buffer.size()}};
    if (!bufferUri.empty()) buf["uri"] = bufferUri;
    doc["buffers"] = json::array({buf});
    doc["bufferViews"] = views;
    doc["accessors"] = accessors;
    doc["meshes"] = meshes;
    json materials = json::array();
    for (const Material& m : model.materials)
        materials.push_back({{"name", m.name},
                             {"pbrMetallicRoughness", {{"baseColorFactor", m.baseColor}}},
                             {"emissiveFactor", m.emission}});
    if (!materials.empty()) doc["materials"] = materials;
    json nodes = json::array();
    for (const Node& n : model.nodes) {
        json node = {{"name", n.name}, {"translation", {n.translation.x, n.translation.y, n.translation.z}}};
        if (n.mesh >= 0) node["mesh"] = n.mesh;
        if (!n.children.empty()) node["children"] = n.children;
        nodes.push_back(node);
    }
    doc["nodes"] = nodes;
    doc["scenes"] = json::array({{{"nodes", model.roots}}});
    doc["scene"] = 0;
    return doc;
}

// A .gltf document whose buffer is the file `bufferUri` (written to `buffer`).
inline std::string GltfText(const MeshFile& model, std::string& buffer, const std::string& bufferUri) {
    buffer.clear();
    return Document(model, buffer, bufferUri).dump();
}

// A .gltf document with its buffer embedded as a base64 data URI.
inline std::string GltfEmbedded(const MeshFile& model) {
    std::string buffer;
    nlohmann::json doc = Document(model, buffer, "");
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < buffer.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(buffer[i])) << 16;
        if (i + 1 < buffer.size()) n |= uint32_t(uint8_t(buffer[i + 1])) << 8;
        if (i + 2 < buffer.size()) n |= uint32_t(uint8_t(buffer[i + 2]));
        b64 += digits[(n >> 18) & 63];
        b64 += digits[(n >> 12) & 63];
        b64 += i + 1 < buffer.size() ? digits[(n >> 6) & 63] : '=';
        b64 += i + 2 < buffer.size() ? digits[n & 63] : '=';
    }
    doc["buffers"][0]["uri"] = "data:application/octet-stream;base64," + b64;
    return doc.dump();
}

// A .glb file: header, JSON chunk, BIN chunk.
inline std::string Glb(const MeshFile& model) {
    std::string bin;
    std::string json = Document(model, bin, "").dump();
    while (json.size() % 4) json.push_back(' ');
    while (bin.size() % 4) bin.push_back('\0');
    std::string out;
    auto u32 = [&](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    out += "glTF";
    u32(2);
    u32(uint32_t(12 + 8 + json.size() + 8 + bin.size()));
    u32(uint32_t(json.size()));
    out += "JSON";
    out += json;
    u32(uint32_t(bin.size()));
    out += std::string("BIN\0", 4);
    out += bin;
    return out;
}

// Turns every triangle so that it winds counter-clockwise seen from outside (away from `centre`).
inline void WindOutwards(Primitive& p, V3 centre) {
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        V3 a = p.positions[p.indices[i]], b = p.positions[p.indices[i + 1]], c = p.positions[p.indices[i + 2]];
        V3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
        V3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        V3 out{(a.x + b.x + c.x) / 3 - centre.x, (a.y + b.y + c.y) / 3 - centre.y, (a.z + b.z + c.z) / 3 - centre.z};
        if (n.x * out.x + n.y * out.y + n.z * out.z < 0) std::swap(p.indices[i + 1], p.indices[i + 2]);
    }
}

// Four corners, four triangles, no normals (the reader makes them), one red material.
inline MeshFile Tetrahedron() {
    Primitive p;
    p.positions = {{1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1.5f, 0}};
    p.indices = {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3};
    WindOutwards(p, {0.25f, 0.375f, 0});
    p.material = 0;
    MeshFile s;
    s.meshes = {{p}};
    s.materials = {{"Red", {1, 0, 0, 1}, {0, 0, 0}}};
    s.nodes = {{"Tetra", 0, {}, {}}};
    s.roots = {0};
    return s;
}

// A unit box centred on the origin: its top face is one primitive (green, emissive), the other
// five faces another (blue, with vertex colours); normals per face. Node "Crate" draws it and has
// a child "Marker" at glTF (1, 2, 3).
inline MeshFile TwoPartBox() {
    Primitive top, sides;
    const V3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            Primitive& p = axis == 1 && sign > 0 ? top : sides;
            V3 n{axes[axis].x * sign, axes[axis].y * sign, axes[axis].z * sign};
            V3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            auto first = uint32_t(p.positions.size());
            for (auto [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                p.positions.push_back({n.x * 0.5f + (u.x * su + v.x * sv) * 0.5f, n.y * 0.5f + (u.y * su + v.y * sv) * 0.5f,
                                       n.z * 0.5f + (u.z * su + v.z * sv) * 0.5f});
                p.normals.push_back(n);
            }
            p.indices.insert(p.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    WindOutwards(top, {});
    WindOutwards(sides, {});
    sides.colors.assign(sides.positions.size(), {1, 1, 1, 1});
    top.material = 0;
    sides.material = 1;
    MeshFile s;
    s.meshes = {{top, sides}};
    s.materials = {{"Top", {0, 1, 0, 1}, {0.1f, 0.1f, 0.1f}}, {"Sides", {0, 0, 1, 1}, {0, 0, 0}}};
    s.nodes = {{"Crate", 0, {}, {1}}, {"Marker", -1, {1, 2, 3}, {}}};
    s.roots = {0};
    return s;
}

// A flat grid of n x n cells (2 n^2 triangles) in XZ, facing +Y, `size` across.
inline MeshFile Grid(int n, float size = 10) {
    Primitive p;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            p.positions.push_back({(float(x) / float(n) - 0.5f) * size, 0, (float(z) / float(n) - 0.5f) * size});
            p.normals.push_back({0, 1, 0});
        }
    auto stride = uint32_t(n + 1);
    for (uint32_t z = 0; z < uint32_t(n); ++z)
        for (uint32_t x = 0; x < uint32_t(n); ++x) {
            uint32_t a = z * stride + x;
            p.indices.insert(p.indices.end(), {a, a + stride, a + 1, a + 1, a + stride, a + stride + 1});
        }
    WindOutwards(p, {0, -1, 0});
    MeshFile s;
    s.meshes = {{p}};
    s.nodes = {{"Grid", 0, {}, {}}};
    s.roots = {0};
    return s;
}

}  // namespace TestSupport::Gltf
