/*
 * Turns collected triangles into a Detour navigation mesh and answers nearest-point queries on it.
 * Build checks the settings and geometry, then runs Recast's stages in order: voxel grid, filters,
 * regions, outlines, polygons and sampled heights, which are packed into one block of Detour data.
 * FromData starts from such a block instead, and both end in Load, which gives the block to the
 * mesh and creates the query that the lookups share. Areas are stored shifted by one for Recast
 * and become one flag bit per polygon, which the lookups filter on. Failures return null with a
 * sentence in the error string.
 */
#include "Engine/Navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <numbers>
#include <span>
#include <algorithm>
#include <limits>
#include <vector>

#include "Engine/Navigation/NavGeometry.h"

namespace Engine {

// Lookups hand polygon references out as uint32_t; a Detour configured for 64-bit references would
// lose their upper half there.
static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon references are 32-bit here");

namespace {

// Detour sets aside this many search nodes for the query of each mesh. A path search that needs
// more ends with a partial path.
constexpr int kQueryNodes = 2048;
// Voxel grids above this many cells take too long and too much memory to be worth building.
constexpr double kMaxGridCells = 8.0 * 1024 * 1024;

// Recast areas: 0 is "not walkable", so our area n is Recast's n + 1.
unsigned short FlagOfArea(unsigned char recastArea) {
    // Area 3 is stored as 4 and gives 1 << 3 = 8; the highest area, 15, is stored as 16 and takes
    // the last of the 16 bits. Anything else gets no bit, so no include mask can match it.
    return recastArea >= 1 && recastArea <= NavGeometry::kMaxArea + 1 ? (unsigned short)(1u << (recastArea - 1)) : 0;
}

// Frees a Recast object on each of Build's early returns. The pointer may be null after a failed
// allocation, so callers test p before using the operators; Recast's free functions accept null.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* q) : p(q) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

// Returns the first problem found as a clause that Build puts into its message, or an empty string
// when the settings are usable.
std::string SettingsProblem(const NavBuildSettings& s) {
    // NaN compares false with everything, so the range tests alone would let it through.
    auto bad = [](float v) { return !std::isfinite(v); };
    if (bad(s.cellSize) || s.cellSize <= 0) return "the cell size must be positive";
    if (bad(s.cellHeight) || s.cellHeight <= 0) return "the cell height must be positive";
    if (bad(s.agentHeight) || s.agentHeight <= 0) return "the agent height must be positive";
    if (bad(s.agentRadius) || s.agentRadius < 0) return "the agent radius must not be negative";
    if (bad(s.agentClimb) || s.agentClimb < 0) return "the agent climb must not be negative";
    if (bad(s.agentSlope) || s.agentSlope < 0 || s.agentSlope >= 90) return "the agent slope must lie in 0..90 degrees";
    if (bad(s.minRegionArea) || s.minRegionArea < 0) return "the least region area must not be negative";
    return {};
}

// Keeps the nearest point over every polygon that a box query touches.
class NearestCollector final : public dtPolyQuery {
public:
    // Keeps a reference and a pointer, not copies: the query and the three floats of the point
    // must outlive the collector.
    NearestCollector(const dtNavMeshQuery& query, const float* point) : _query(query), _point(point) {}
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            // A polygon whose closest point can't be computed is passed over, and the search goes
            // on with the rest.
            if (dtStatusFailed(_query.closestPointOnPoly(refs[i], _point, closest, nullptr))) continue;
            float d = dtVdistSqr(closest, _point);
            // Strictly less, so of two polygons equally near, such as neighbours sharing an edge,
            // the one visited first stays.
            if (d < best) {
                best = d;
                ref = refs[i];
                dtVcopy(nearest, closest);
            }
        }
    }
    float best = std::numeric_limits<float>::infinity();
    // Detour never uses 0 for a real polygon, so 0 after the query means that nothing was found.
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& _query;
    const float* _point;
};

// Rasterising only traces a solid's faces, which leaves an open floor inside it (the bottom face
// over the ground below). Filling each solid's column at every cell centre closes that space.
void FillSolids(rcContext& ctx, const NavGeometry& g, rcHeightfield& hf, int mergeThreshold) {
    const auto& verts = g.vertices();
    const auto& tris = g.triangles();
    for (NavGeometry::Solid solid : g.solids()) {
        // Only x and z are needed here: the footprint picks the cells, and the height is worked
        // out per column.
        float mnx = std::numeric_limits<float>::infinity(), mnz = mnx, mxx = -mnx, mxz = -mnx;
        for (int t = solid.firstTriangle; t < solid.firstTriangle + solid.triangleCount; ++t)
            for (int k = 0; k < 3; ++k) {
                const float* v = &verts[size_t(tris[size_t(t) * 3 + size_t(k)]) * 3];
                mnx = std::min(mnx, v[0]);
                mxx = std::max(mxx, v[0]);
                mnz = std::min(mnz, v[2]);
                mxz = std::max(mxz, v[2]);
            }
        // The range of cells is cut to the grid, so the loops below never address a column outside
        // it.
        int x0 = std::max(0, int(std::floor((mnx - hf.bmin[0]) / hf.cs)));
        int x1 = std::min(hf.width - 1, int(std::floor((mxx - hf.bmin[0]) / hf.cs)));
        int z0 = std::max(0, int(std::floor((mnz - hf.bmin[2]) / hf.cs)));
        int z1 = std::min(hf.height - 1, int(std::floor((mxz - hf.bmin[2]) / hf.cs)));
        for (int z = z0; z <= z1; ++z) {
            // One vertical line through the cell's centre stands for the whole cell; a solid that
            // misses the centre adds nothing to that cell.
            float pz = hf.bmin[2] + (float(z) + 0.5f) * hf.cs;
            for (int x = x0; x <= x1; ++x) {
                float px = hf.bmin[0] + (float(x) + 0.5f) * hf.cs;
                float lo = std::numeric_limits<float>::infinity(), hi = -lo;
                int count = 0;
                for (int t = solid.firstTriangle; t < solid.firstTriangle + solid.triangleCount; ++t) {
                    const float* a = &verts[size_t(tris[size_t(t) * 3]) * 3];
                    const float* b = &verts[size_t(tris[size_t(t) * 3 + 1]) * 3];
                    const float* c = &verts[size_t(tris[size_t(t) * 3 + 2]) * 3];
                    // Barycentric coordinates of the column in the triangle's footprint.
                    float d = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2]);
                    // d is twice the signed area of the triangle seen from above. It is near zero
                    // for upright faces, which would make the divisions below blow up; the faces
                    // above and below still bound the column.
                    if (std::fabs(d) < 1e-12f) continue;  // an upright face
                    float u = ((b[2] - c[2]) * (px - c[0]) + (c[0] - b[0]) * (pz - c[2])) / d;
                    float v = ((c[2] - a[2]) * (px - c[0]) + (a[0] - c[0]) * (pz - c[2])) / d;
                    float w = 1 - u - v;
                    // Points on an edge count as inside, so a column that runs exactly between two
                    // triangles isn't missed by both. It may be counted twice, which does no harm,
                    // as only the lowest and highest hits matter.
                    if (u < 0 || v < 0 || w < 0) continue;
                    float y = u * a[1] + v * b[1] + w * c[1];
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                    ++count;
                }
                // A line through a closed convex volume enters and leaves it, so fewer than two
                // hits, or two at the same height, enclose nothing to fill.
                if (count < 2 || hi <= lo) continue;
                float top = hf.bmax[1] - hf.bmin[1];
                // Heights become relative to the grid's floor and are cut to its vertical extent.
                float y0 = std::clamp(lo - hf.bmin[1], 0.0f, top), y1 = std::clamp(hi - hf.bmin[1], 0.0f, top);
                // Rounds outwards to whole voxels: with a cell height of 0.05, a solid from 0.12
                // to 0.98 above the floor fills voxels 2 up to 20.
                int s0 = std::clamp(int(std::floor(y0 / hf.ch)), 0, RC_SPAN_MAX_HEIGHT);
                int s1 = std::clamp(int(std::ceil(y1 / hf.ch)), s0 + 1, RC_SPAN_MAX_HEIGHT);
                if (s0 >= s1) continue;
                // Where spans merge and their tops lie within mergeThreshold voxels, Recast keeps
                // the larger area value. The null area is the smallest, so the fill doesn't wipe
                // the walkable mark off a solid's traced top.
                rcAddSpan(&ctx, hf, x, z, (unsigned short)s0, (unsigned short)s1, RC_NULL_AREA, mergeThreshold);
            }
        }
    }
}

}  // namespace

// The query points into the mesh and so goes first. Both calls accept null, which lets Load drop a
// half-made object.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& s, std::string& error) {
    error.clear();
    if (std::string problem = SettingsProblem(s); !problem.empty()) {
        error = "The navigation mesh was not built: " + problem + ".";
        return nullptr;
    }
    if (geometry.empty()) {
        error = "The navigation mesh was not built: there is no geometry to build it from.";
        return nullptr;
    }
    // Grid sizes and cell indices come from converting these floats to integers, which is
    // undefined for NaN and infinity.
    for (float v : geometry.vertices())
        if (!std::isfinite(v)) {
            error = "The navigation mesh was not built: the geometry holds a vertex that is not a finite number.";
            return nullptr;
        }

    // False turns off Recast's log and timers; failures are seen through return values alone.
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast needs a clearance of at least three cells.
    cfg.walkableHeight = std::max(3, int(std::ceil(s.agentHeight / cfg.ch)));
    // Clearance and radius round up while the climb rounds down, so rounding never favours the
    // agent. The defaults give 2.0 / 0.05 = 40 voxels of height, 0.4 / 0.05 = 8 of climb and 0.5 /
    // 0.2 = 2.5, thus 3 cells of radius.
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast counts regions in cells: 1 square unit at a cell size of 0.2 is 25 cells.
    cfg.minRegionArea = int(std::ceil(s.minRegionArea / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;

    Box3 bounds = geometry.bounds();
    Vec3 mn = bounds.Min(), mx = bounds.Max();
    // Room above the highest ground for the agents' clearance.
    mx.y += s.agentHeight;
    // Flat ground lying exactly on a voxel boundary is traced a whole voxel too high; half a
    // voxel of shift keeps authored heights (which are usually whole numbers) in the middle.
    mn.y -= 0.5f * s.cellHeight;
    cfg.bmin[0] = mn.x; cfg.bmin[1] = mn.y; cfg.bmin[2] = mn.z;
    cfg.bmax[0] = mx.x; cfg.bmax[1] = mx.y; cfg.bmax[2] = mx.z;
    // Counted in doubles before rcCalcGridSize converts to int, so a huge extent is refused rather
    // than overflowing. At a cell size of 0.2 the limit is reached by a square of about 579 units
    // a side.
    double cellsX = std::ceil((mx.x - mn.x) / cfg.cs), cellsZ = std::ceil((mx.z - mn.z) / cfg.cs);
    if (cellsX * cellsZ > kMaxGridCells) {
        error = "The navigation mesh was not built: the geometry spans too many cells; raise the cell size.";
        return nullptr;
    }
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast rounds to the nearest cell count, so geometry 0.08 wide on 0.2 cells would get a grid
    // of width 0.
    cfg.width = std::max(cfg.width, 1);
    cfg.height = std::max(cfg.height, 1);

    const auto& verts = geometry.vertices();
    const auto& tris = geometry.triangles();
    const int nverts = int(verts.size() / 3), ntris = int(tris.size() / 3);

    // Ground is what faces up within the slope limit; everything else only blocks.
    std::vector<unsigned char> areas(size_t(ntris), RC_NULL_AREA);
    // The y of a unit normal is the cosine of the slope. For 45 degrees the bound is about 0.707:
    // a 30 degree ramp has 0.866 and is ground, a 60 degree one has 0.5 and only blocks. Faces
    // looking down have a negative y and fail as well.
    const float minUp = std::cos(s.agentSlope * std::numbers::pi_v<float> / 180.0f);
    for (int t = 0; t < ntris; ++t) {
        const float* a = &verts[size_t(tris[size_t(t) * 3]) * 3];
        const float* b = &verts[size_t(tris[size_t(t) * 3 + 1]) * 3];
        const float* c = &verts[size_t(tris[size_t(t) * 3 + 2]) * 3];
        Vec3 e0{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e1{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        Vec3 n = Vec3::Cross(e0, e1).Normalized();
        // The shift by one keeps area 0 apart from Recast's null area; FlagOfArea undoes it.
        if (n.y > minUp) areas[size_t(t)] = (unsigned char)(geometry.areas()[size_t(t)] + 1);
    }

    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid.p || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "The navigation mesh was not built: out of memory for the voxel grid.";
        return nullptr;
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error = "The navigation mesh was not built: the geometry could not be traced.";
        return nullptr;
    }
    // Must come after tracing, whose walkable tops it merges with, and before the filters, which
    // judge the open space above each span and would find room inside hollow solids.
    FillSolids(ctx, geometry, *solid, cfg.walkableClimb);
    // Low steps such as kerbs become walkable first. The ledge filter has to follow, or this pass
    // could bring back spans it had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    // The order matters: erosion pulls the ground back from walls and drops by the agent's radius,
    // the distance field measures what is left, and the regions grow from that field. The chain
    // stops at the first failure.
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "The navigation mesh was not built: the walkable regions could not be formed.";
        return nullptr;
    }
    Owned<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!cset.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "The navigation mesh was not built: the outlines of the walkable regions could not be traced.";
        return nullptr;
    }
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "The navigation mesh was not built: the polygons could not be formed.";
        return nullptr;
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh.p || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "The navigation mesh was not built: the surface heights could not be sampled.";
        return nullptr;
    }
    // Traced tops round up to the next voxel: half a voxel down centres the heights on the ground
    // (polygon corners are placed from the origin, the sampled heights are in world units).
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= 0.5f * cfg.ch;
    // Having no walkable ground isn't an error to the Recast stages, so it is caught here, where
    // the message can say what is wrong.
    if (pmesh->npolys == 0) {
        error = "The navigation mesh was not built: none of the " + std::to_string(ntris) +
                " triangles gives walkable ground for agents of this size.";
        return nullptr;
    }
    // Detour's polygons hold 16-bit vertex indices and reserve 0xffff.
    if (pmesh->nverts >= 0xffff) {
        error = "The navigation mesh was not built: it would have too many vertices; raise the cell size.";
        return nullptr;
    }
    // Recast leaves the flags at zero, and Detour's filter rejects a polygon without flags, so no
    // lookup would find anything without this step.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = FlagOfArea(pmesh->areas[i]);

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Corner heights are offsets from this origin, so it drops by the same half voxel as the
    // detail vertices; changing only one would pull the corners away from the sampled surface.
    params.bmin[1] -= 0.5f * cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "The navigation mesh was not built: Detour refused the polygon data.";
        return nullptr;
    }
    const Box3 meshBounds = Box3::FromMinMax({pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]},
                                             {pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]});
    // The block was allocated by Detour and belongs to Load from here on, whether it succeeds or
    // not.
    return Load(data, dataSize, s, pmesh->npolys, meshBounds, error);
}

std::unique_ptr<NavMesh> NavMesh::FromData(std::span<const unsigned char> bytes, const NavBuildSettings& s,
                                           int polygons, Box3 bounds, std::string& error) {
    error.clear();
    // Detour takes sizes as int, so a larger block couldn't be described to it.
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max())) {
        error = "The navigation mesh was not loaded: no polygon data.";
        return nullptr;
    }
    // The tile frees its block with dtFree and writes its links into it, so it needs a copy from
    // Detour's own allocator; the caller's bytes stay untouched.
    auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
    if (!data) {
        error = "The navigation mesh was not loaded: out of memory.";
        return nullptr;
    }
    std::copy(bytes.begin(), bytes.end(), data);
    return Load(data, int(bytes.size()), s, polygons, bounds, error);
}

std::unique_ptr<NavMesh> NavMesh::Load(unsigned char* data, int dataSize, const NavBuildSettings& s, int polygons,
                                       Box3 bounds, std::string& error) {
    // Held by the smart pointer from the start, so each failure below releases whatever was
    // already created.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->_mesh = dtAllocNavMesh();
    if (!mesh->_mesh || dtStatusFailed(mesh->_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // not owned by a mesh that failed to take it
        error = "The navigation mesh was not built: Detour could not load the polygon data.";
        return nullptr;
    }
    mesh->_query = dtAllocNavMeshQuery();
    // The tile owns the data by now and frees it along with the mesh; a dtFree here would release
    // it twice.
    if (!mesh->_query || dtStatusFailed(mesh->_query->init(mesh->_mesh, kQueryNodes))) {
        error = "The navigation mesh was not built: out of memory for its queries.";
        return nullptr;
    }
    mesh->_settings = s;
    mesh->_polygons = polygons;
    mesh->_bounds = bounds;
    return mesh;
}

std::span<const unsigned char> NavMesh::data() const {
    // Detour's public getTile is the const one, hence the pointer to const. A mesh loaded from a
    // single block has just tile 0. The returned span points into that tile and is valid only
    // while this object lives.
    const dtNavMesh* m = _mesh;
    const dtMeshTile* tile = m ? m->getTile(0) : nullptr;
    if (!tile || !tile->data) return {};
    return {tile->data, size_t(tile->dataSize)};
}

bool NavMesh::Nearest(Vec3 point, float maxDistance, uint32_t areas, Vec3& nearest, uint32_t& polygon) const {
    if (!std::isfinite(maxDistance) || maxDistance < 0 || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z))
        return false;
    dtQueryFilter filter;
    // Bit n of the mask meets the flag of area n: a mask of 5 admits areas 0 and 2, and 0 admits
    // none. Bits above 15 are dropped.
    filter.setIncludeFlags((unsigned short)(areas & 0xffffu));
    filter.setExcludeFlags(0);
    const float p[3] = {point.x, point.y, point.z};
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    NearestCollector collector(*_query, p);
    _query->queryPolygons(p, half, &filter, &collector);
    // The box reaches farther than the distance in its corners.
    if (!collector.ref || collector.best > maxDistance * maxDistance) return false;
    nearest = {collector.nearest[0], collector.nearest[1], collector.nearest[2]};
    polygon = collector.ref;
    return true;
}

std::optional<Vec3> NavMesh::NearestPoint(Vec3 point, float maxDistance, uint32_t areas) const {
    Vec3 nearest;
    uint32_t polygon = 0;
    if (!Nearest(point, maxDistance, areas, nearest, polygon)) return std::nullopt;
    return nearest;
}

bool NavMesh::NearestInBox(Vec3 point, Vec3 halfExtents, Vec3& nearest, uint32_t& polygon) const {
    // A default filter admits every flag, so this lookup ignores areas.
    dtQueryFilter filter;
    const float p[3] = {point.x, point.y, point.z};
    const float half[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float out[3];
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no polygon, so the reference has to be tested
    // too.
    if (dtStatusFailed(_query->findNearestPoly(p, half, &filter, &ref, out)) || !ref) return false;
    nearest = {out[0], out[1], out[2]};
    polygon = ref;
    return true;
}

}  // namespace Engine
