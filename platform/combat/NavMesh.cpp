/*
 * Turns triangles into a walkable mesh with Recast and answers path queries on it with Detour.
 * build runs the Recast stages in a fixed order, from height field through compact field, regions
 * and contours to polygons and detail heights, then packs the result into Detour data.
 * nearestPoint and findPath need a successful build; until then they report failure or an empty
 * path. A failed stage leaves the object not ready, as the old mesh is dropped first and the new
 * one stored last.
 */
#include "platform/combat/NavMesh.h"

#include <cmath>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr unsigned short kWalkFlag = 1;
// Caps both the polygons of a route and its corner points.
constexpr int kMaxPolys = 512;
// How far from a point the nearest polygon may lie: 3 m to each side, 6 m up or down.
const float kSearchBox[3] = {3.0f, 6.0f, 3.0f};

struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };
struct NavDeleter { void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); } };
struct QueryDeleter { void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); } };

}  // namespace

struct NavMesh::Impl {
  // Declared before query, so destroyed after it: the query points into this mesh.
  std::unique_ptr<dtNavMesh, NavDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  int polygons = 0;
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {
  impl_->filter.setIncludeFlags(kWalkFlag);
  impl_->filter.setExcludeFlags(0);
}

// Defined here, where Impl is complete, as its unique_ptr needs.
NavMesh::~NavMesh() = default;

bool NavMesh::ready() const { return impl_->query != nullptr; }
int NavMesh::polygonCount() const { return impl_->polygons; }

bool NavMesh::build(const std::vector<Vector3>& vertices, const std::vector<int32_t>& triangles,
                    const Vector3& boundsMin, const Vector3& boundsMax, const Settings& s) {
  impl_->query.reset();
  impl_->mesh.reset();
  impl_->polygons = 0;
  const int nv = static_cast<int>(vertices.size());
  const int nt = static_cast<int>(triangles.size() / 3);
  if (nv == 0 || nt == 0) return false;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so rounding does not open ways too tight or
  // steep for the agent. With 0.25 m cells a 0.4 m radius takes 2 cells, and a 0.4 m climb 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Counted in cells: isolated regions below 64 are dropped, and those below 400 are merged into a
  // neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  const float bmin[3] = {boundsMin.x, boundsMin.y, boundsMin.z};
  const float bmax[3] = {boundsMax.x, boundsMax.y, boundsMax.z};
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  // False turns off Recast's own logging and timing.
  rcContext ctx(false);
  std::vector<float> verts(static_cast<std::size_t>(nv) * 3);
  for (int i = 0; i < nv; ++i) {
    verts[i * 3] = vertices[i].x;
    verts[i * 3 + 1] = vertices[i].y;
    verts[i * 3 + 2] = vertices[i].z;
  }
  // Walkable by the steepness alone, whichever way a triangle is wound (the scene's meshes do not
  // agree on one).
  const float walkable = std::cos(s.maxSlope * 3.14159265f / 180.0f);
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
  for (int t = 0; t < nt; ++t) {
    const Vector3& a = vertices[triangles[t * 3]];
    const Vector3& b = vertices[triangles[t * 3 + 1]];
    const Vector3& c = vertices[triangles[t * 3 + 2]];
    Vector3 n = cross(b - a, c - a).normalized();
    // The size of n.y is the cosine of the slope: a limit of 45 degrees needs at least 0.707.
    if (std::abs(n.y) >= walkable) areas[t] = RC_WALKABLE_AREA;
  }

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, triangles.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
    return false;
  }
  // The order matters: first low kerbs become walkable, then spans beside a drop deeper than the
  // climb are barred, then those without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  // Shrinks the ground by the agent's radius, so a path can be walked as a point without brushing
  // walls.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  // The region step reads this distance field.
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return false;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    return false;
  }
  if (pmesh->npolys == 0) return false;
  // Polygons come out with zero flags, which the query filter would reject; only flagged ones can
  // be walked.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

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
  // In metres here, where cfg held cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return false;

  std::unique_ptr<dtNavMesh, NavDeleter> mesh(dtAllocNavMesh());
  // With this flag the mesh frees data itself once init succeeds; until then it has to be freed
  // here.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), 2048))) return false;
  // Stored once nothing can fail any more, so ready never reports a half-built mesh.
  impl_->polygons = pmesh->npolys;
  impl_->mesh = std::move(mesh);
  impl_->query = std::move(query);
  return true;
}

bool NavMesh::nearestPoint(const Vector3& p, Vector3& out) const {
  if (!impl_->query) return false;
  const float at[3] = {p.x, p.y, p.z};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour can succeed and still find no polygon in the box; ref is then 0.
  if (dtStatusFailed(impl_->query->findNearestPoly(at, kSearchBox, &impl_->filter, &ref, nearest)) || !ref) return false;
  out = {nearest[0], nearest[1], nearest[2]};
  return true;
}

// The result starts with `from` moved onto the mesh, so walkers begin at corner 1. It is empty
// when either end has no polygon nearby. Though const, a search writes to the query's working
// memory, so two must not run at once on the same mesh.
std::vector<Vector3> NavMesh::findPath(const Vector3& from, const Vector3& to) const {
  std::vector<Vector3> out;
  if (!impl_->query) return out;
  dtNavMeshQuery& q = *impl_->query;
  const float a[3] = {from.x, from.y, from.z};
  const float b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(q.findNearestPoly(a, kSearchBox, &impl_->filter, &startRef, start)) || !startRef) return out;
  if (dtStatusFailed(q.findNearestPoly(b, kSearchBox, &impl_->filter, &endRef, end)) || !endRef) return out;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, start, end, &impl_->filter, polys, &count, kMaxPolys)) || count == 0) {
    return out;
  }
  // The goal may be unreachable: the path then ends on the nearest point of its last polygon.
  if (polys[count - 1] != endRef) q.closestPointOnPoly(polys[count - 1], end, end, nullptr);
  float corners[kMaxPolys * 3];
  int cornerCount = 0;
  // Pulls the corridor of polygons tight into its corner points; the nulls skip flags and polygon
  // refs.
  q.findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount, kMaxPolys);
  out.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return out;
}

}  // namespace engine
