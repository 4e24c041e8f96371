/*
 * Checks the data handed to drawing without opening a window: built meshes, matrices, the view
 * frustum, and which camera, sun and settings an engine picks. The mesh tests append shapes to a
 * MeshData and then walk its vertices and indices, with expectOutward judging winding and normals
 * together. The matrix and frustum tests compare against hand-computed numbers or against the
 * transform's own answer. The last tests build their own Engine, either from objects made in code
 * or from scene text, so no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis on its own, so it suits coordinates of a few
// units; far larger ones need a wider eps.
void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

/// Every triangle of a convex mesh around `centre` must face away from it, and its vertex
/// normals must agree with its face.
void expectOutward(const MeshData& m, const Vector3& centre) {
  // An empty mesh would run the loop zero times and pass unnoticed. A failed ASSERT here leaves
  // only this helper, and the calling test carries on with its next step.
  ASSERT_FALSE(m.empty());
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    // The cross product's direction follows the order of the three indices, so swapping two of
    // them flips it. Its length is twice the triangle's area and is left unnormalised, as only
    // signs are tested below; a triangle of zero area gives 0 and fails.
    Vector3 face = cross(b.position - a.position, c.position - a.position);
    Vector3 mid = (a.position + b.position + c.position) / 3.0f;
    ASSERT_GT(dot(face, mid - centre), 0.0f) << "triangle " << i / 3 << " faces inward";
    // The three normals are summed, so a smooth shape may have vertex normals that lean away from
    // the face as long as they agree with it together. Zero normals fail the strict comparison, so
    // unlit meshes cannot be checked with this helper.
    ASSERT_GT(dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " disagrees with its normals";
  }
}

}  // namespace

TEST(MeshBuilder, EveryShapeFacesOutwardAndFitsTheUnitCube) {
  for (MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Wedge, MeshShape::Sphere}) {
    MeshData m;
    MeshBuilder::addShape(m, shape, Matrix4::identity(), {1, 0, 0, 1});
    // The wedge's centroid lies towards its thick end; any inside point works for a convex shape.
    expectOutward(m, shape == MeshShape::Wedge ? Vector3{0, -0.2f, 0.2f} : Vector3{});
    // With an identity matrix the shape must lie within half a unit of the origin on each axis;
    // the small slack absorbs rounding in computed points such as those on curved sides.
    for (const MeshVertex& v : m.vertices) {
      EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-5f);
      EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-5f);
      EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-5f);
      EXPECT_EQ(v.rgba, 0xff0000ffu);
    }
  }
  // A plane has no inside, so the centre is put one unit below it. Each triangle's middle is then
  // above that point, and the check passes only if the faces point up.
  MeshData plane;
  MeshBuilder::addShape(plane, MeshShape::Plane, Matrix4::identity(), {1, 1, 1, 1});
  expectOutward(plane, {0, -1, 0});
}

TEST(MeshBuilder, PlacedMirroredAndSquashedShapesStillFaceOutward) {
  // The scale's determinant is -2 * 0.5 * 3 = -3. A negative one mirrors the shape and reverses
  // its winding, so the builder has to turn the triangles back, and the uneven scale means normals
  // cannot simply be scaled like positions. The translation is also the centre passed to
  // expectOutward.
  Matrix4 m = Matrix4::trs({5, 1, -3}, Quaternion::euler(10, 40, 0), {-2, 0.5f, 3});
  for (MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere}) {
    MeshData data;
    MeshBuilder::addShape(data, shape, m, {1, 1, 1, 1});
    expectOutward(data, {5, 1, -3});
  }
  MeshData unlit;
  // The last argument switches lighting off, which is marked in the mesh by normals of exactly
  // zero.
  MeshBuilder::addShape(unlit, MeshShape::Box, m, {1, 1, 1, 1}, false);
  for (const MeshVertex& v : unlit.vertices) EXPECT_EQ(v.normal, Vector3::zero());
}

TEST(MeshBuilder, PartsTakeTheirMaterialSlotAndAMissingSlotIsWhite) {
  MeshRenderer r;
  r.materials = {Material{"", {1, 0, 0, 1}, {}, false}, Material{"", {0, 0, 1, 1}, {}, false}};
  // The last number of each part is its material slot. Slot 1 is the blue material; slot 7 is past
  // the end of the two-entry list and falls back to white.
  r.parts = {{MeshShape::Box, {0, 0, 0}, {}, {1, 1, 1}, 1}, {MeshShape::Box, {3, 0, 0}, {}, {1, 1, 1}, 7}};
  MeshData all;
  MeshBuilder::addRenderer(all, r, Matrix4::translation({0, 10, 0}), [](const Material&) { return true; });
  // Each box has 24 vertices, four for each of six faces, because corners are not shared between
  // faces with different normals. Parts are appended in list order, so 0 to 23 belong to the blue
  // box and 24 to 47 to the white one.
  ASSERT_EQ(all.vertices.size(), 48u);
  EXPECT_EQ(all.vertices.front().rgba, packColor({0, 0, 1, 1}));
  EXPECT_EQ(all.vertices.back().rgba, packColor({1, 1, 1, 1}));
  for (std::size_t i = 24; i < 48; ++i) {
    const Vector3& p = all.vertices[i].position;
    EXPECT_TRUE(p.x >= 2.5f && p.x <= 3.5f && p.y >= 9.5f && p.y <= 10.5f) << "the second part sits at (3, 10, 0)";
  }
  MeshData blueOnly;
  // The filter sees the fallback material too. White also has b == 1, so the test on r is what
  // leaves it out, and only the blue box's 24 vertices remain.
  MeshBuilder::addRenderer(blueOnly, r, Matrix4::identity(), [](const Material& m) { return m.color.b == 1 && m.color.r == 0; });
  EXPECT_EQ(blueOnly.vertices.size(), 24u);
}

// A surface repeats a whole number of times over each face, as near its size in metres as fits,
// whatever scales the face (the part or the object): windows and panels end at a face's edges.
TEST(MeshBuilder, ASurfaceRunsWholeRepeatsOverEachFaceAsPlacedAndPlainFacesGoFromZeroToOne) {
  struct Case {
    const char* what;
    MeshShape shape;
    Matrix4 m;
    Vector2 size;
    float mostU, mostV;  // the largest coordinates over the whole mesh
  };
  // The expected counts are the face's size over the repeat's, rounded, and at least 1. For the
  // wall, 11 / 4 = 2.75 gives 3 and 7.2 / 4 = 1.8 gives 2, while 0.3 / 2 = 0.15 still gives 1.
  // Round the trunk the length is pi * 0.5, about 1.57 m, which gives 2.
  const Case cases[] = {
      {"a 10 m road 100 m long, 10 m repeats", MeshShape::Plane, Matrix4::trs({}, {}, {10, 1, 100}), {10, 10}, 1, 10},
      {"a wall 11 m wide and 7.2 m high, 4 m repeats", MeshShape::Box, Matrix4::trs({}, {}, {11, 7.2f, 0.2f}), {4, 4}, 3, 2},
      {"a face smaller than a repeat still holds one", MeshShape::Box, Matrix4::trs({}, {}, {0.3f, 0.2f, 0.1f}), {2, 2}, 1, 1},
      {"turned and moved, the sizes stay", MeshShape::Plane,
       Matrix4::trs({50, 0, -20}, Quaternion::euler({0, 90, 0}), {10, 1, 40}), {10, 10}, 1, 4},
      {"a trunk 0.5 m wide, 1 m repeats round and 2 m up", MeshShape::Cylinder, Matrix4::trs({}, {}, {0.5f, 4, 0.5f}),
       {1, 2}, 2, 2},
  };
  for (const Case& c : cases) {
    MeshData mesh;
    MeshBuilder::addShape(mesh, c.shape, c.m, {1, 1, 1, 1}, true, &c.size);
    float mostU = 0, mostV = 0;
    for (const MeshVertex& v : mesh.vertices) mostU = std::max(mostU, v.u), mostV = std::max(mostV, v.v);
    EXPECT_FLOAT_EQ(mostU, c.mostU) << c.what;
    EXPECT_FLOAT_EQ(mostV, c.mostV) << c.what;
  }
  MeshData plain;
  // Without a size pointer the scale has no say in the coordinates: the 11 m side still runs from
  // 0 to 1.
  MeshBuilder::addShape(plain, MeshShape::Box, Matrix4::trs({}, {}, {11, 7, 3}), {1, 1, 1, 1});
  for (const MeshVertex& v : plain.vertices) {
    EXPECT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1) << "without a surface a picture covers each face once";
  }
}

TEST(Matrix4, AWorldMatrixPlacesPointsAsTheTransformDoes) {
  Engine engine(enginetest::testConfig());
  GameObject& parent = engine.createObject("Parent");
  parent.transform().setLocalPosition({1, 2, 3});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  // The parent's scale is uniform, so the child's rotation beneath it brings no shear, and the
  // matrix and the chain of transforms can be compared point by point.
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = parent.createChild("Child");
  child.transform().setLocalPosition({0, 0, 1});
  child.transform().setLocalEulerAngles({30, 0, 10});
  Matrix4 world = Matrix4::world(child.transform());
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-4, 0.5f, 2}}) {
    expectNear(world.transformPoint(p), child.transform().transformPoint(p));
    expectNear(world.inverse().transformPoint(world.transformPoint(p)), p);
  }
}

TEST(Matrix4, PerspectiveMapsTheClipPlanesToTheDepthRange) {
  Matrix4 p = Matrix4::perspective(60, 1.5f, 0.5f, 100);
  // Works out the depth of a point on the view axis: row 2 gives clip z, row 3 gives clip w, and
  // their quotient is the depth after the perspective divide. The terms for x and y drop out
  // because both are 0.
  auto depth = [&](float z) {
    float cz = p.at(2, 2) * z + p.at(2, 3), cw = p.at(3, 2) * z;
    return cz / cw;
  };
  EXPECT_NEAR(depth(0.5f), -1.0f, 1e-5f);
  EXPECT_NEAR(depth(100), 1.0f, 1e-5f);
  // The vertical scale is 1 / tan of half the field of view: half of 60 degrees is 30, which gives
  // about 1.732.
  EXPECT_NEAR(p.at(1, 1), 1.0f / std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);
}

TEST(Frustum, KeepsWhatIsInFrontAndWithinReachOnly) {
  Matrix4 vp = Matrix4::perspective(60, 1.5f, 0.3f, 200);  // at the origin, looking along +Z
  Frustum f(vp);
  struct Case {
    Vector3 lo, hi;
    bool visible;
  } cases[] = {
      {{-1, -1, 10}, {1, 1, 12}, true},       // ahead
      {{-1, -1, -12}, {1, 1, -10}, false},    // behind
      {{-1, -1, 250}, {1, 1, 260}, false},    // beyond the far plane
      {{100, -1, 10}, {102, 1, 12}, false},   // far off to the right
      {{-500, -1, 5}, {500, 1, 300}, true},   // a ground plane across the view
  };
  // The ground plane is the case that rules out testing corners alone. At z 300 the view is about
  // 260 to either side, so corners at x 500 are all outside it, yet the box crosses the view and
  // must be kept.
  for (const Case& c : cases) EXPECT_EQ(f.mayContain(c.lo, c.hi), c.visible) << c.lo.x << "," << c.lo.z;
}

TEST(SceneView, TheActiveCameraIsTheEnabledOneWithTheHighestDepth) {
  Engine engine(enginetest::testConfig());
  EXPECT_EQ(Camera::active(engine), nullptr);
  auto camera = [&](const char* name, float depth) -> Camera& {
    Camera& c = engine.createObject(name).addComponent<Camera>();
    c.depth = depth;
    return c;
  };
  Camera& low = camera("Low", -1);
  Camera& high = camera("High", 5);
  Camera& same = camera("Same", 5);
  EXPECT_EQ(Camera::active(engine), &same) << "of equal depths the later one";
  // A camera drops out of the choice in two ways, by its own enabled flag here and by its inactive
  // object below; each time the next highest depth takes over.
  same.setEnabled(false);
  EXPECT_EQ(Camera::active(engine), &high);
  high.gameObject().setActive(false);
  EXPECT_EQ(Camera::active(engine), &low);
}

TEST(SceneView, TheSunAndTheSettingsAreTheFirstActiveOnes) {
  Engine engine(enginetest::testConfig());
  EXPECT_EQ(Light::sun(engine), nullptr);
  EXPECT_EQ(RenderSettings::active(engine), nullptr);
  Light& day = engine.createObject("Day").addComponent<Light>();
  Light& night = engine.createObject("Night").addComponent<Light>();
  // Both lights are active, and the one created first wins, unlike cameras of equal depth, where
  // the later one does.
  EXPECT_EQ(Light::sun(engine), &day);
  day.gameObject().setActive(false);  // a rainy level switches the day sun off
  EXPECT_EQ(Light::sun(engine), &night);
  RenderSettings& s = engine.createObject("Look").addComponent<RenderSettings>();
  EXPECT_EQ(RenderSettings::active(engine), &s);
  // Setting the colours also switches the ambient mode, so callers need not set the mode
  // themselves.
  s.setFlatAmbient({0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(s.ambientMode, AmbientMode::Flat);
  s.setTrilightAmbient({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1});
  EXPECT_EQ(s.ambientMode, AmbientMode::Trilight);
  EXPECT_EQ(s.ambientEquatorColor, (Color{0, 1, 0, 1}));
}

TEST(RenderSceneData, MaterialsPartsAndSkiesLoadFromSceneDataAndSlotsSwap) {
  enginetest::QuietLog quiet;
  Engine engine(enginetest::testConfig());
  ASSERT_TRUE(engine.loadSceneFromText("Look", R"({"objects": [
    {"name": "Truck", "components": [{"type": "MeshRenderer",
      "materials": [[0.1, 0.2, 0.3], {"name": "Glass", "color": [0, 0, 1, 0.5], "unlit": true},
                    {"color": [0.3, 0.3, 0.3], "surface": "textures/asphalt.png", "surfaceSize": [10, 20]}],
      "parts": [{"shape": "Cylinder", "position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 2, 1], "material": 1}]}]},
    {"name": "Look", "components": [{"type": "RenderSettings", "ambientMode": "Flat", "fog": true,
      "sky": {"name": "Dusk", "top": [0, 0, 0.2], "horizon": [1, 0.5, 0.2], "clouds": 0.4}}]}]})"));
  MeshRenderer& r = *engine.find("Truck")->getComponent<MeshRenderer>();
  // The sizes are asserted before the lists are indexed, so a failed load stops the test instead
  // of reading past the end.
  ASSERT_EQ(r.materials.size(), 3u);
  // A bare array of three numbers is a material given by colour alone, and its missing alpha
  // becomes 1.
  EXPECT_EQ(r.materials[0].color, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_TRUE(r.materials[0].surface.empty());
  EXPECT_EQ(r.materials[2].surface.path, "textures/asphalt.png");
  EXPECT_EQ(r.materials[2].surfaceSize, (Vector2{10, 20}));
  EXPECT_EQ(r.materials[1].name, "Glass");
  EXPECT_TRUE(r.materials[1].unlit);
  ASSERT_EQ(r.parts.size(), 1u);
  EXPECT_EQ(r.parts[0].shape, MeshShape::Cylinder);
  EXPECT_EQ(r.parts[0].scale, (Vector3{1, 2, 1}));
  // A paint component swaps one slot and leaves the others.
  std::vector<Material> mats = r.materials;
  // The change is made in a copy of the list and the whole list is assigned back; slot 1 must
  // still be Glass afterwards.
  mats[0] = Material{"Red", {1, 0, 0, 1}, {}, false};
  r.materials = mats;
  EXPECT_EQ(r.materialFor(0).name, "Red");
  EXPECT_EQ(r.materialFor(1).name, "Glass");
  RenderSettings& s = *engine.find("Look")->getComponent<RenderSettings>();
  EXPECT_EQ(s.sky.name, "Dusk");
  EXPECT_EQ(s.sky.horizon, (Color{1, 0.5f, 0.2f, 1}));
  EXPECT_EQ(s.sky.bottom, SkyMaterial{}.bottom) << "what the sky leaves out keeps its default";
  EXPECT_FLOAT_EQ(s.sky.clouds, 0.4f);
  EXPECT_EQ(s.sky.cloudColor, SkyMaterial{}.cloudColor);
  EXPECT_EQ(SkyMaterial{}.clouds, 0.0f) << "a sky has no clouds unless it says so";

  // Bad values are looked for in the captured log, not in the load's result. This one scene holds
  // three of them: a misspelt key, an unknown shape and a negative slot.
  engine.loadSceneFromText("Bad", R"({"objects": [{"name": "B", "components": [
    {"type": "MeshRenderer", "materials": [{"colour": [1, 0, 0]}], "parts": [{"shape": "Cone"}, {"material": -1}]}]}]})");
  EXPECT_TRUE(quiet.contains("unknown material key \"colour\""));
  engine.loadSceneFromText("BadSurface", R"({"objects": [{"name": "S", "components": [
    {"type": "MeshRenderer", "materials": [{"color": [1, 0, 0], "surface": "textures/grass.png", "surfaceSize": [4, 0]}]}]}]})");
  EXPECT_TRUE(quiet.contains("surfaceSize: expected two sizes above 0"));
  engine.loadSceneFromText("BadSky", R"({"objects": [{"name": "L", "components": [
    {"type": "RenderSettings", "sky": {"clouds": 1.5}}]}]})");
  EXPECT_TRUE(quiet.contains("clouds: expected a cover from 0 to 1"));
  // This message and the next come from the first bad scene; the log keeps its entries across the
  // later loads, so the order of these checks does not matter.
  EXPECT_TRUE(quiet.contains("unknown value \"Cone\""));
  EXPECT_TRUE(quiet.contains("a slot cannot be negative"));
}
