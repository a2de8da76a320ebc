/*
 * Turns the bytes of a glTF document, as JSON text or as a binary container, into a File of
 * meshes, materials and nodes. Read first parses the JSON itself and checks sizes and URIs, and
 * only then lets tinygltf load the model, with file access going through callbacks that stay
 * inside the content root. A Converter then copies the model out, checking accessor ranges and
 * mirroring the X axis in vertices and node transforms alike. Problems found on the way are thrown
 * as ContentError with the file's name in front. Mesh and material order is kept from the
 * document, because nodes and mesh parts refer to them by index.
 */
#include "Engine/Rendering/detail/GltfReader.h"

// The one translation unit that compiles the glTF library. Images are neither decoded nor read
// from files here: a material keeps the name of its base-colour image, and the renderer decodes
// images of its own accord. Files are read only through the callbacks below.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <meshoptimizer.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "Engine/Content/detail/ContentFiles.h"
#include "Engine/Core/Error.h"

namespace Engine::Gltf {

namespace fs = std::filesystem;
using Content::kMaxMeshBufferBytes;
using Content::kMaxMeshIndices;
using Content::kMaxMeshNodes;
using Content::kMaxMeshVertices;

namespace {

// What the checks need to know about the source. `file` is a reference, so the string passed to
// Read has to outlive the Reader and whatever holds one.
struct Reader {
    const std::string& file;
    fs::path folder, root;

    [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(file + ": " + problem); }
};

// rfind with position 0 can match only at the start, so this is a prefix test that doesn't search
// the rest of a long URI.
bool IsDataUri(const std::string& uri) { return uri.rfind("data:", 0) == 0; }

// The checks that must come before the library reads anything: where buffers come from and how
// large they claim to be.
void CheckDocument(const Reader& r, const nlohmann::json& doc) {
    if (!doc.is_object()) r.Fail("not a glTF document (expected a JSON object)");
    // Looks up an optional top-level list: null when it is absent, a failure when it is not an
    // array or has more than kMaxMeshNodes entries. Callers must therefore handle null.
    auto list = [&](const char* key) -> const nlohmann::json* {
        auto it = doc.find(key);
        if (it == doc.end()) return nullptr;
        if (!it->is_array()) r.Fail(std::string("\"") + key + "\" is not a list");
        if (it->size() > kMaxMeshNodes)
            r.Fail(std::string("too many ") + key + " (" + std::to_string(it->size()) + ", at most " +
                   std::to_string(kMaxMeshNodes) + ")");
        return &*it;
    };
    // Called for the checks alone; the returned pointers are not needed.
    for (const char* key : {"nodes", "meshes", "materials", "accessors", "bufferViews", "images", "textures"}) list(key);
    uint64_t total = 0;
    if (const nlohmann::json* buffers = list("buffers")) {
        for (size_t i = 0; i < buffers->size(); ++i) {
            const nlohmann::json& b = (*buffers)[i];
            std::string where = "buffer " + std::to_string(i);
            if (!b.is_object()) r.Fail(where + " is not an object");
            auto length = b.find("byteLength");
            // Negative and fractional lengths are refused too, as they don't parse to an unsigned
            // number.
            if (length == b.end() || !length->is_number_unsigned()) r.Fail(where + " has no byte length");
            uint64_t n = length->get<uint64_t>();
            // Testing `n` by itself first keeps `total + n` from wrapping: `total` never exceeds
            // the limit, so once `n` is within it as well the sum fits in 64 bits.
            if (n > kMaxMeshBufferBytes || total + n > kMaxMeshBufferBytes)
                r.Fail(where + ": the buffers are larger than " + std::to_string(kMaxMeshBufferBytes >> 20) + " MiB");
            total += n;
            auto uri = b.find("uri");
            // A buffer may lack a URI, as the one stored in a binary file's own chunk does; its
            // declared length has already been counted.
            if (uri == b.end()) continue;
            if (!uri->is_string()) r.Fail(where + ": the URI is not a text");
            std::string u = uri->get<std::string>();
            // The resolved path is dropped; the call is made so that a URI it refuses stops the
            // read before the library opens anything.
            if (!IsDataUri(u)) Content::ContentRelativeFile(u, r.folder, r.root, r.file + ": " + where);
        }
    }
    if (const nlohmann::json* images = list("images")) {
        for (size_t i = 0; i < images->size(); ++i) {
            const nlohmann::json& img = (*images)[i];
            if (!img.is_object()) r.Fail("image " + std::to_string(i) + " is not an object");
            auto uri = img.find("uri");
            if (uri != img.end() && uri->is_string() && !IsDataUri(uri->get<std::string>()))
                Content::ContentRelativeFile(uri->get<std::string>(), r.folder, r.root,
                                             r.file + ": image " + std::to_string(i));
        }
    }
}

// The JSON chunk of a binary file, after checking its header and chunk sizes.
std::string_view GlbJson(const Reader& r, std::string_view bytes) {
    // Copies the four bytes out because the view may start at an address not aligned for uint32_t.
    // The caller must have checked that `at + 4` lies within the bytes.
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // 20 bytes are the 12-byte file header plus the 8-byte header of the first chunk (length, then
    // type), so the fixed offsets read below exist once this has passed.
    if (bytes.size() < 20) r.Fail("truncated glTF binary (" + std::to_string(bytes.size()) + " bytes)");
    if (u32(4) != 2) r.Fail("glTF binary of version " + std::to_string(u32(4)) + " (only 2 is read)");
    if (u32(8) > bytes.size()) r.Fail("truncated glTF binary (the header says " + std::to_string(u32(8)) + " bytes, the file has " + std::to_string(bytes.size()) + ")");
    uint32_t jsonLength = u32(12);
    if (std::memcmp(bytes.data() + 16, "JSON", 4) != 0) r.Fail("glTF binary without its JSON chunk first");
    // Widened to 64 bits so that a huge chunk length can't wrap round. With a header total of 100
    // bytes the JSON may take up to 80. As the total was checked against the real size above, the
    // substr below stays in range.
    if (uint64_t(jsonLength) + 20 > u32(8)) r.Fail("truncated glTF binary (the JSON chunk runs past the end)");
    return bytes.substr(20, jsonLength);
}

// Handed to the library's file callbacks as their user pointer. ReadWholeFile leaves its reason in
// `problem`, which Read prefers to the library's own message.
struct FsContext {
    const Reader* reader;
    std::string problem;
};

bool FileExists(const std::string& path, void* user) {
    auto* ctx = static_cast<FsContext*>(user);
    std::error_code ec;
    // A file outside the root is reported as missing, so its existence isn't revealed to the
    // loader; a lookup error also counts as missing.
    return Content::IsInsideFolder(path, ctx->reader->root) && fs::is_regular_file(path, ec);
}

// The path is handed back unchanged, with no expansion of home folders or environment variables,
// so the path the other callbacks check is the one that is opened.
std::string ExpandPath(const std::string& path, void*) { return path; }

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
    auto* ctx = static_cast<FsContext*>(user);
    // Repeats the folder test at the moment of reading, on the path the library has put together
    // itself.
    if (!Content::IsInsideFolder(path, ctx->reader->root)) {
        ctx->problem = "the buffer file " + path + " lies outside the content folder";
        if (err) *err += ctx->problem;
        return false;
    }
    std::error_code ec;
    // The size is asked for first, so that an oversized file is refused before it is read into
    // memory. The error_code must be tested before `size`, which means nothing after a failure.
    auto size = fs::file_size(path, ec);
    if (ec || size > kMaxMeshBufferBytes) {
        ctx->problem = ec ? "can't read the buffer file " + path : "the buffer file " + path + " is too large";
        if (err) *err += ctx->problem;
        return false;
    }
    std::string bytes = Content::ReadText(path);
    out->assign(bytes.begin(), bytes.end());
    return true;
}

// Loading has no need to write, so a write is answered with failure.
bool WriteWholeFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Images are only named (see above).
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // True tells the library that the image was dealt with; false would make the whole load fail.
    return true;
}

// One accessor's elements, checked against its view and buffer.
struct Elements {
    // Points into the model's buffer and owns nothing, so the tinygltf::Model must outlive it. The
    // pointer is set by Converter::Accessor after its range checks.
    const unsigned char* data = nullptr;
    size_t stride = 0, count = 0;
    int componentType = 0, components = 0;
    bool normalized = false;

    // Reads component `c` of element `i` as a double, which holds each 32-bit index exactly. There
    // is no bounds check here: `i` must be below `count` and `c` below `components`. Multi-byte
    // values are copied with memcpy because a stride or offset may leave them unaligned.
    // Normalized integers map onto 0 to 1, so the byte 255 gives 1.0 and 51 gives 0.2.
    double Component(size_t i, int c) const {
        const unsigned char* p = data + i * stride + size_t(c) * ComponentSize(componentType);
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0 : *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return normalized ? v / 65535.0 : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            // Signed types end up here; the accessor lists that Mesh passes don't let them
            // through.
            default: return 0;
        }
    }
    static size_t ComponentSize(int type) {
        switch (type) {
            case TINYGLTF_COMPONENT_TYPE_BYTE:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
            case TINYGLTF_COMPONENT_TYPE_SHORT:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return 4;
            default: return 0;
        }
    }
};

// Copies a loaded model into the engine's own structures, one Mesh call per mesh and then Nodes.
struct Converter {
    const Reader& r;
    const tinygltf::Model& model;
    // Running totals over all the meshes converted by this object, so the limits hold for the
    // whole file and not for each mesh. Data shared by two primitives counts twice, since it is
    // also copied twice.
    size_t vertices = 0, indices = 0;

    // `kinds`: the allowed (component type, normalized) pairs; `types`: the allowed element shapes.
    Elements Accessor(int index, const std::string& what, std::initializer_list<int> types,
                      std::initializer_list<int> componentTypes) const {
        // Indices inside the model come from the document, so each step from accessor to view to
        // buffer is range-checked before it is followed. A negative index means none.
        if (index < 0 || size_t(index) >= model.accessors.size()) r.Fail(what + ": no accessor " + std::to_string(index));
        const tinygltf::Accessor& a = model.accessors[size_t(index)];
        std::string where = what + " (accessor " + std::to_string(index) + ")";
        if (a.sparse.isSparse) r.Fail(where + ": sparse accessors are not read");
        bool typeOk = false, componentOk = false;
        for (int t : types) typeOk |= a.type == t;
        for (int t : componentTypes) componentOk |= a.componentType == t;
        if (!typeOk || !componentOk) r.Fail(where + ": unexpected element type");
        Elements e;
        e.componentType = a.componentType;
        e.components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
        e.normalized = a.normalized;
        e.count = a.count;
        // Bounding the count here, and the stride below, also keeps their product in the end
        // computation far from overflowing.
        if (e.count > kMaxMeshIndices) r.Fail(where + ": too many elements (" + std::to_string(e.count) + ")");
        if (a.bufferView < 0 || size_t(a.bufferView) >= model.bufferViews.size()) r.Fail(where + ": no buffer view");
        const tinygltf::BufferView& v = model.bufferViews[size_t(a.bufferView)];
        if (v.buffer < 0 || size_t(v.buffer) >= model.buffers.size()) r.Fail(where + ": the buffer view names no buffer");
        const tinygltf::Buffer& b = model.buffers[size_t(v.buffer)];
        // Written as a subtraction because `byteOffset + byteLength` could wrap; the first test
        // makes sure the subtraction itself can't.
        if (v.byteOffset > b.data.size() || v.byteLength > b.data.size() - v.byteOffset)
            r.Fail(where + ": the buffer view is out of the buffer's range");
        size_t element = Elements::ComponentSize(e.componentType) * size_t(e.components);
        // A stride of 0 means tightly packed elements. Three floats make an element of 12 bytes;
        // interleaved with 8 bytes of other data they would have a stride of 20.
        e.stride = v.byteStride ? v.byteStride : element;
        if (e.stride < element || e.stride > 256) r.Fail(where + ": bad byte stride " + std::to_string(e.stride));
        if (e.count > 0) {
            // The last element needs only its own bytes, not a full stride. Three 12-byte elements
            // at stride 20 and offset 0 end at 20 * 2 + 12 = 52, not 60. An empty accessor skips
            // this, as `count - 1` would wrap.
            uint64_t end = uint64_t(a.byteOffset) + uint64_t(e.stride) * (e.count - 1) + element;
            if (a.byteOffset > v.byteLength || end > v.byteLength) r.Fail(where + ": the elements run past the buffer view");
        }
        e.data = b.data.data() + v.byteOffset + a.byteOffset;
        return e;
    }

    // Flips the handedness by negating X: (1, 2, 3) becomes (-1, 2, 3). Positions, normals and
    // node translations have to go through the same flip, or the parts of a model no longer fit
    // together.
    static Vec3 Mirrored(Vec3 v) { return {-v.x, v.y, v.z}; }

    // Merges the primitives of a mesh into one set of vertex and index arrays, with one Part per
    // primitive marking its range of indices. Positions and normals are complete after each
    // primitive; texture coordinates and colours may lag behind and are padded when needed.
    MeshData Mesh(size_t meshIndex) {
        const tinygltf::Mesh& mesh = model.meshes[meshIndex];
        MeshData out;
        out.name = mesh.name.empty() ? "Mesh " + std::to_string(meshIndex) : mesh.name;
        bool anyColors = false;
        for (size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = mesh.primitives[p];
            std::string where = "mesh " + std::to_string(meshIndex) + " primitive " + std::to_string(p);
            if (prim.mode != TINYGLTF_MODE_TRIANGLES) r.Fail(where + ": only triangle lists are read (mode " + std::to_string(prim.mode) + ")");
            // The accessor index of a named attribute, or -1 when the primitive lacks it.
            auto attribute = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            int position = attribute("POSITION");
            if (position < 0) r.Fail(where + ": no positions");
            Elements pos = Accessor(position, where + " positions", {TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT});
            vertices += pos.count;
            if (vertices > kMaxMeshVertices)
                r.Fail(where + ": more than " + std::to_string(kMaxMeshVertices) + " vertices in the file");
            // Where this primitive's vertices start in the merged arrays. Its own indices count
            // from 0, so after a first primitive of 24 vertices index 0 of the second becomes 24.
            const uint32_t base = uint32_t(out.positions.size());
            for (size_t i = 0; i < pos.count; ++i) {
                Vec3 v{float(pos.Component(i, 0)), float(pos.Component(i, 1)), float(pos.Component(i, 2))};
                // Refused here because one NaN or infinity would spread into the generated normals
                // and the bounds.
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) r.Fail(where + ": a position is not a finite number");
                out.positions.push_back(Mirrored(v));
            }
            auto perVertex = [&](const Elements& e, const char* what) {
                // The attribute arrays run parallel to the positions, so a differing count would
                // shift the values of the primitives that follow.
                if (e.count != pos.count) r.Fail(where + ": " + what + " for " + std::to_string(e.count) + " of " + std::to_string(pos.count) + " vertices");
            };
            bool hasNormals = false;
            if (int n = attribute("NORMAL"); n >= 0) {
                Elements e = Accessor(n, where + " normals", {TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT});
                perVertex(e, "normals");
                // No padding is needed before appending: earlier primitives either brought normals
                // or had them generated, so the array already has `base` entries.
                for (size_t i = 0; i < e.count; ++i)
                    out.normals.push_back(Mirrored({float(e.Component(i, 0)), float(e.Component(i, 1)), float(e.Component(i, 2))}));
                hasNormals = true;
            }
            if (int t = attribute("TEXCOORD_0"); t >= 0) {
                Elements e = Accessor(t, where + " texture coordinates", {TINYGLTF_TYPE_VEC2},
                                      {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
                perVertex(e, "texture coordinates");
                // Fills in entries for earlier primitives that had no texture coordinates. The
                // array is never longer than `base` here, so nothing is cut off.
                out.uvs.resize(base);
                for (size_t i = 0; i < e.count; ++i) out.uvs.push_back({float(e.Component(i, 0)), float(e.Component(i, 1))});
            }
            if (int c = attribute("COLOR_0"); c >= 0) {
                Elements e = Accessor(c, where + " colours", {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
                                      {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
                perVertex(e, "colours");
                // Earlier primitives without colours get white; three-component colours get an
                // alpha of 1 below.
                out.colors.resize(base, Color::White());
                for (size_t i = 0; i < e.count; ++i)
                    out.colors.push_back({float(e.Component(i, 0)), float(e.Component(i, 1)), float(e.Component(i, 2)),
                                          e.components == 4 ? float(e.Component(i, 3)) : 1.0f});
                anyColors = true;
            }
            MeshData::Part part;
            part.firstIndex = uint32_t(out.indices.size());
            part.material = prim.material;
            // A negative index means no material and passes on into the part.
            if (prim.material >= int(model.materials.size())) r.Fail(where + ": no material " + std::to_string(prim.material));
            std::vector<uint32_t> triangles;
            if (prim.indices >= 0) {
                Elements e = Accessor(prim.indices, where + " indices", {TINYGLTF_TYPE_SCALAR},
                                      {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                       TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
                triangles.reserve(e.count);
                for (size_t i = 0; i < e.count; ++i) {
                    double v = e.Component(i, 0);
                    // Indices are checked while still local to the primitive. This must come
                    // before the cache optimisation and the normals, both of which use them to
                    // address vertices.
                    if (v >= double(pos.count)) r.Fail(where + ": index " + std::to_string(uint64_t(v)) + " is past the " + std::to_string(pos.count) + " vertices");
                    triangles.push_back(uint32_t(v));
                }
            } else {
                // Without an index list the vertices are taken in order, three to a triangle.
                for (size_t i = 0; i < pos.count; ++i) triangles.push_back(uint32_t(i));
            }
            // The loops below step by three and read `i + 2`, so a leftover corner would take them
            // past the end.
            if (triangles.size() % 3 != 0) r.Fail(where + ": " + std::to_string(triangles.size()) + " indices do not make whole triangles");
            // Triangles in an order that reuses the vertices the device has just transformed;
            // exporters often leave them in authoring order.
            if (!triangles.empty()) {
                std::vector<uint32_t> ordered(triangles.size());
                meshopt_optimizeVertexCache(ordered.data(), triangles.data(), triangles.size(), pos.count);
                triangles = std::move(ordered);
            }
            indices += triangles.size();
            if (indices > kMaxMeshIndices) r.Fail(where + ": more than " + std::to_string(kMaxMeshIndices) + " indices in the file");
            // Mirroring turns every triangle inside out: swap two corners to face outwards again.
            for (size_t i = 0; i < triangles.size(); i += 3)
                out.indices.insert(out.indices.end(), {base + triangles[i], base + triangles[i + 2], base + triangles[i + 1]});
            if (!hasNormals) {
                // Generated normals add up the cross products of the triangles around each vertex.
                // A cross product grows with the triangle's area, so large triangles weigh more,
                // and shared vertices come out smooth. Positions are mirrored and corners swapped
                // by now, and the two cancel: corners (0,0,0), (1,0,0), (0,1,0) still give +Z.
                out.normals.resize(out.positions.size());
                for (size_t i = part.firstIndex; i < out.indices.size(); i += 3) {
                    uint32_t a = out.indices[i], b = out.indices[i + 1], c = out.indices[i + 2];
                    Vec3 n = Vec3::Cross(out.positions[b] - out.positions[a], out.positions[c] - out.positions[a]);
                    for (uint32_t k : {a, b, c}) out.normals[k] += n;
                }
                // Starts at `base` so that the normals of earlier primitives, already finished,
                // are left as they are.
                for (size_t i = base; i < out.normals.size(); ++i) out.normals[i] = out.normals[i].Normalized();
            }
            part.indexCount = uint32_t(out.indices.size()) - part.firstIndex;
            out.parts.push_back(part);
        }
        // Pads for trailing primitives without texture coordinates. A mesh with none keeps the
        // array empty, and the same goes for colours, so each array is either empty or as long as
        // the positions.
        if (!out.uvs.empty()) out.uvs.resize(out.positions.size());
        if (anyColors) out.colors.resize(out.positions.size(), Color::White());
        // Kept for the asset's life: no room left over from growing.
        out.positions.shrink_to_fit();
        out.normals.shrink_to_fit();
        out.uvs.shrink_to_fit();
        out.colors.shrink_to_fit();
        out.indices.shrink_to_fit();
        if (!out.positions.empty()) {
            // Starts from a real vertex, not from zero, so the box doesn't take in the origin by
            // accident. A mesh without vertices keeps its default bounds.
            Vec3 mn = out.positions[0], mx = mn;
            for (Vec3 p : out.positions) {
                mn = Vec3::Min(mn, p);
                mx = Vec3::Max(mx, p);
            }
            out.bounds = Box3::FromMinMax(mn, mx);
        }
        return out;
    }

    // Converts one node's transform, which stays relative to its parent. `parent` is a position in
    // File::nodes, not a glTF node index, and is -1 for a root.
    Node MakeNode(size_t index, int parent) const {
        const tinygltf::Node& n = model.nodes[index];
        Node out;
        out.name = n.name.empty() ? "Node " + std::to_string(index) : n.name;
        out.parent = parent;
        out.mesh = n.mesh;
        // A node without a mesh has a negative index here and passes.
        if (n.mesh >= int(model.meshes.size())) r.Fail("node " + std::to_string(index) + ": no mesh " + std::to_string(n.mesh));
        if (n.matrix.size() == 16) {
            // Column-major; the mirror of X is S M S with S = diag(-1, 1, 1).
            auto at = [&](int row, int col) {
                // Entries with exactly one of row and column equal to 0 change sign; (0, 0) is
                // negated twice and keeps its own. The X translation, at(0, 3), reads element 12
                // and is negated, just as Mirrored does for separate translations.
                float sign = (row == 0) != (col == 0) ? -1.0f : 1.0f;
                return float(n.matrix[size_t(col * 4 + row)]) * sign;
            };
            Vec3 c0{at(0, 0), at(1, 0), at(2, 0)}, c1{at(0, 1), at(1, 1), at(2, 1)}, c2{at(0, 2), at(1, 2), at(2, 2)};
            out.position = {at(0, 3), at(1, 3), at(2, 3)};
            // The columns are the scaled axes, so their lengths are the scale. The rotation is
            // rebuilt from the Z and Y axes once that scale is divided out; when either has zero
            // length it keeps its default.
            out.scale = {c0.Length(), c1.Length(), c2.Length()};
            if (out.scale.y > 0 && out.scale.z > 0) out.rotation = Quat::Looking(c2 / out.scale.z, c1 / out.scale.y);
        } else {
            if (n.translation.size() == 3)
                out.position = Mirrored({float(n.translation[0]), float(n.translation[1]), float(n.translation[2])});
            // Mirroring X reverses rotations about Y and Z and leaves those about X alone. A
            // quarter turn about Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). The scale
            // needs no change, as it works along the same axes.
            if (n.rotation.size() == 4)
                out.rotation = Quat(float(n.rotation[0]), -float(n.rotation[1]), -float(n.rotation[2]), float(n.rotation[3]));
            if (n.scale.size() == 3) out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
        }
        return out;
    }

    // Depth first from the scene's roots; a node met twice (a cycle, or two parents) is refused.
    void Nodes(File& out) const {
        std::vector<int> roots;
        // Without a default scene the first one is used. If that index names no scene, the roots
        // are the nodes that no other node lists as a child.
        int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (size_t(sceneIndex) < model.scenes.size()) {
            roots = model.scenes[size_t(sceneIndex)].nodes;
        } else {
            std::vector<bool> child(model.nodes.size());
            for (const tinygltf::Node& n : model.nodes)
                for (int c : n.children)
                    if (c >= 0 && size_t(c) < child.size()) child[size_t(c)] = true;
            for (size_t i = 0; i < child.size(); ++i)
                if (!child[i]) roots.push_back(int(i));
        }
        std::vector<bool> seen(model.nodes.size());
        struct Walk {
            const Converter& c;
            File& out;
            std::vector<bool>& seen;
            void Go(int index, int parent, int depth) {
                if (index < 0 || size_t(index) >= seen.size()) c.r.Fail("no node " + std::to_string(index));
                if (seen[size_t(index)]) c.r.Fail("node " + std::to_string(index) + " is reached twice (a cycle or two parents)");
                // Bounds the recursion, and with it the stack, for a long chain of nodes that has
                // no cycle.
                if (depth > Content::kMaxDepth) c.r.Fail("nodes are nested deeper than " + std::to_string(Content::kMaxDepth));
                seen[size_t(index)] = true;
                // The parent is appended before its children, so in File::nodes a parent's index
                // is always lower than its child's. Nodes not reached from the roots are left out.
                out.nodes.push_back(c.MakeNode(size_t(index), parent));
                // Kept as an index because the recursive calls grow the vector and could move its
                // elements.
                int self = int(out.nodes.size() - 1);
                for (int child : c.model.nodes[size_t(index)].children) Go(child, self, depth + 1);
            }
        } walk{*this, out, seen};
        for (int root : roots) walk.Go(root, -1, 0);
    }
};

}  // namespace

File Read(std::string_view bytes, const std::string& file, const fs::path& folder, const fs::path& root) {
    Reader r{file, folder, root};
    // The four magic bytes decide the format, not the file's extension.
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    if (bytes.size() > Content::kMaxFileBytes) r.Fail("the file is too large for a content file");
    std::string_view json = binary ? GlbJson(r, bytes) : bytes;
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) r.Fail(binary ? "the JSON chunk is not JSON" : "not a glTF file (neither JSON nor a glTF binary)");
    // Has to come before the loader runs, as loading already reads the buffer files.
    CheckDocument(r, doc);

    tinygltf::TinyGLTF loader;
    // The callbacks keep a pointer to this, so it must live until loading is done; `problem` is
    // read after that.
    FsContext ctx{&r, {}};
    loader.SetFsCallbacks({&FileExists, &ExpandPath, &ReadWholeFile, &WriteWholeFile, &ctx});
    loader.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    try {
        std::string base = folder.string();
        ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  unsigned(bytes.size()), base)
                    : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), unsigned(bytes.size()), base);
    } catch (const ContentError&) {
        // Passed on as it is, since it already names the file and the problem; the handler below
        // would wrap it a second time.
        throw;
    } catch (const std::exception& e) {
        r.Fail(std::string("unreadable glTF: ") + e.what());
    }
    if (!ok) {
        // The callback's own reason is more exact than the library's text, which is trimmed and
        // cut to 400 characters.
        std::string why = !ctx.problem.empty() ? ctx.problem : err;
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        r.Fail("unreadable glTF: " + (why.empty() ? std::string("broken file") : why.substr(0, 400)));
    }

    Converter c{r, model};
    File out;
    // Meshes are converted in document order, so a node's mesh index is valid for File::meshes
    // too. Materials below follow the same rule for the parts.
    for (size_t i = 0; i < model.meshes.size(); ++i) out.meshes.push_back(c.Mesh(i));
    for (const tinygltf::Material& m : model.materials) {
        Material mat;
        mat.name = m.name;
        const auto& f = m.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) mat.baseColor = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
        if (m.emissiveFactor.size() == 3)
            mat.emission = {float(m.emissiveFactor[0]), float(m.emissiveFactor[1]), float(m.emissiveFactor[2]), 1};
        int texture = m.pbrMetallicRoughness.baseColorTexture.index;
        // A texture leads to an image by way of its source, and either index may be missing. An
        // image without a URI, such as one stored in a buffer view, leaves baseColorImage unset.
        if (texture >= 0 && size_t(texture) < model.textures.size()) {
            int source = model.textures[size_t(texture)].source;
            if (source >= 0 && size_t(source) < model.images.size() && !model.images[size_t(source)].uri.empty()) {
                fs::path image = Content::ContentRelativeFile(model.images[size_t(source)].uri, folder, root, file);
                // Both paths are made absolute and normalised first, because no relative path
                // exists between an absolute and a relative one. The result is relative to the
                // root with forward slashes: content/models/a.png under the root content becomes
                // models/a.png.
                mat.baseColorImage = fs::absolute(image).lexically_normal()
                                         .lexically_relative(fs::absolute(root).lexically_normal())
                                         .generic_string();
            }
        }
        out.materials.push_back(std::move(mat));
    }
    c.Nodes(out);
    return out;
}

File ReadFile(const fs::path& path, const fs::path& root) {
    std::string file = path.string();
    // Tested before the file is opened. The file's own folder then becomes the base for the URIs
    // inside it, while the root stays the outer limit.
    if (!Content::IsInsideFolder(path, root)) throw ContentError(file + ": the mesh file lies outside the content folder");
    return Read(Content::ReadText(path), file, path.parent_path(), root);
}

}  // namespace Engine::Gltf
