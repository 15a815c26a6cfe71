#pragma once
// Draws the scene into the current OpenGL 3.3 context at the frame's rendering step: every
// active camera in order of depth (equal depths in hierarchy order) into its rectangle of the
// screen, each clearing it first; a camera wholly covered by a later one is skipped. Meshes
// are lit per pixel in linear light by the sun of the nearest atmosphere (with a shadow map),
// and per vertex by a sky and ground ambient and the flashes of explosions near them (a few
// at once, those lighting most around the eye, warm and brief), hazed toward the sky with
// distance, and written gamma encoded; the sky is a gradient dome with a sun disc and clouds.
// Without an atmosphere the camera clears to the flat sky colour and nothing is hazed.
// Repeated meshes are drawn instanced, in mesh order, after culling by view and draw
// distance. Sprites show their picture in their object's plane, particles are soft spots
// facing the camera; then every screen overlay on top, in hierarchy order.
//
// All state is kept from frame to frame, so a steady frame allocates nothing.
#include <cstdint>
#include <string>
#include <vector>
#include <optional>

#include "platform/core/RuntimeSystem.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/CameraShake.h"
#include "platform/render/FlashLights.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/SkyCover.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiPainter.h"
#include "platform/render/WaterCut.h"

class Camera;
class MeshRenderer;
class ParticleSystem;
class Transform;

class Renderer final : public RunsIn<FramePhase::Render> {
 public:
  static constexpr Color kSky{0.53f, 0.70f, 0.90f, 1};
  static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Needs the window's context current. A failure leaves it drawing nothing; see error().
  // Without a preset it draws as the player's options say (see FollowOption).
  explicit Renderer(std::optional<QualityPreset> preset = QualityPreset::High);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  bool ok() const { return ready_; }
  // Why it cannot draw, or why text is missing (no font); empty when all is well.
  const std::string& error() const { return error_; }

  void SetQuality(const RenderQuality& q);
  // The player's quality option changed: followed unless the renderer was made with a preset.
  void FollowOption(QualityLevel option);
  const RenderQuality& quality() const { return quality_; }
  bool softwareRaster() const { return softwareRaster_; }  // drawing on the processor (llvmpipe and kin)

  void Run(FramePhase) override;

  // The picture drawn last, bottom row first, RGBA; read it before the window presents it.
  void ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  bool SavePng(const std::string& path, std::string& error) const;

  struct Stats {
    int cameras = 0;        // active cameras
    int camerasDrawn = 0;   // those not hidden behind a later one or an opaque panel, drawn this frame
    int camerasKept = 0;    // those whose picture from an earlier frame is shown again
    int meshes = 0;         // mesh and sprite renderers of active objects
    int drawn = 0;          // of those, drawn by some camera (not culled)
    int drawCalls = 0;      // mesh draw calls, shadows included
    int standIns = 0;       // of the drawn, those seen small enough to draw their mesh's far stand-in
    int particles = 0, uiVertices = 0;
    int worldWidth = 0, worldHeight = 0;  // the picture the world was drawn in, before stretching
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  struct DrawItem {
    const GpuMesh* mesh;
    Matrix4 world;
    Color color;
    float params[4];  // lit, emission, unused, unused
    int surface;      // the mesh program's variant: 0 plain, 1 terrain, 2 water, 3 picture, 4 faceted
    float uv[4];      // sprite picture in the atlas; all 0 for none
    Vector3 center;   // of the bounding sphere, in the world
    float radius;
    int layer;        // of its object, for the camera's culling mask
    float depth;      // along the view axis of the camera being drawn, for blending far to near
    bool cull;        // its back faces are left out: a one-sided mesh, opaque, not mirrored
    const MeshRenderer* ground;  // a piece of this terrain: culled while the eye is over it
    bool drawn;                  // by some camera this frame
    bool inShadowMap;            // within the box the camera being drawn casts shadows in
    bool caster;                 // throws a shadow
    const MeshRenderer* under;   // a cell of water this terrain's ground hides from an eye over it
  };
  struct CameraItem {
    Camera* camera;
    int order;
  };
  struct CanvasItem {
    Transform* transform;
    Matrix4 world;
  };
  struct AtmosphereItem {
    const Atmosphere* atmosphere;
    Vector3 position;
  };
  struct ParticleVertex {
    Vector3 position;
    Color color;
    float size;
  };
  struct FlashItem {  // a flash of light playing this frame: it lights what is near it, shakes the player's view
    Vector3 position;
    float size, age, length;
  };
  struct Target {  // the offscreen picture while anti-aliasing or drawing at a lower scale
    unsigned fbo = 0, color = 0, depth = 0, resolveFbo = 0, resolveTexture = 0;
    int width = 0, height = 0, samples = 0;
    bool fxaa = false;
    uint64_t age = 0;  // frames drawn into it since it was made
    bool stale = false;  // a camera was left out under an opaque panel: its picture here is old
  };

  void Collect(Transform* t, const Matrix4& parentWorld);
  void AddItem(std::vector<DrawItem>& list, const GpuMesh& mesh, const Matrix4& world, Color color, float lit,
               float emission, int surface, const float* uv, int layer);
  void AddParticles(const ParticleSystem& ps, const Matrix4& world);
  // A level sheet of water over a field of ground (one neither turned nor scaled) is drawn as
  // cells along the field's pieces (see WaterCut); those under ground above the water are
  // marked with the field.
  void CutWater();
  void DrawCamera(const Camera& camera, int screenW, int screenH);
  // Terrain pieces drop their undersides for an eye over their field: from above its
  // ground, only the upper side of a heightfield is ever the nearest thing seen. Returns how
  // steeply a view ray must fall to surely meet a field the camera draws within `reach` (see
  // SkyCover); infinite over none. Notes the fields the eye is over, whose ground hides the
  // water cells marked under them.
  float CullGround(const Camera& camera, Vector3 eye, float reach);
  Atmosphere::Look LookFor(Vector3 eye) const;
  void DrawShadows(const Vector3& eye, const Vector3& forward, const Atmosphere::Look& look, Matrix4& shadowVp);
  // Draws the items that pass `visible`, instanced in runs of one mesh and surface; with
  // `shaded`, each run in its surface's mesh program, else in whatever program is bound.
  // Given an eye, items seen small from it draw their mesh's far stand-in; without one
  // (blended items, drawn in their order far to near) each draws its own mesh.
  template <typename Visible>
  void DrawBatches(std::vector<DrawItem>& items, bool shaded, const Vector3* lodEye, Visible&& visible);
  void DrawSky(const Camera& camera, const Quaternion& rot, const Atmosphere::Look& look, float groundSlope);
  void DrawUi(int screenW, int screenH);
  // The size the world is drawn at, for a screen of w × h.
  float WorldScale() const;  // of the screen's width and height the world is drawn at
  // The offscreen picture, if the world is drawn through one: when multisampled, smoothed,
  // smaller than the screen, or kept between a backdrop's draws (`keeps`).
  bool PrepareTarget(int w, int h, bool keeps);
  // The offscreen picture onto the screen, but for what the overlay's `cover` will hide.
  void FinishTarget(int w, int h, PixelRect cover);
  void ReleaseTarget();
  int ShadowSize() const;  // texels a side: the preset's, less on a software rasteriser
  void PrepareShadowMap();

  bool ready_ = false;
  std::string error_;
  RenderQuality quality_;
  bool softwareRaster_ = false;
  // A software rasteriser shades nothing it is handed until it is flushed: started every few
  // thousand triangles, its threads fill what is binned while this one bins the rest.
  static constexpr int64_t kFlushTriangles = 3000;
  int64_t unflushed_ = 0;  // triangles handed to it since
  std::optional<QualityPreset> asked_;  // made with a preset: the options do not change it
  static constexpr int kSurfaces = 5;
  static constexpr int kUiKinds = 3;  // the overlay's programs: text, pictures, flat fills
  static constexpr int kSkyKinds = 4;  // with or without the sun's disc (2), clouds (1)
  GlProgram meshProgram_[2][kSurfaces], depthProgram_, skyProgram_[kSkyKinds], pointProgram_, uiProgram_[kUiKinds], fxaaProgram_;
  struct MeshUniforms {
    int viewProjection = -1, eye = -1, sunDir = -1, sunColor = -1, ambientSky = -1, ambientGround = -1, skyTop = -1,
        horizon = -1, ground = -1, fogDensity = -1, shadowVp = -1, shadowMap = -1, noise = -1,
        atlas = -1, flashCount = -1, flashPlace = -1, flashColor = -1;
  } mu_[2][kSurfaces];  // by whether it reads the shadow map, then surface
  int shadowed_ = 0;     // the camera being drawn has a shadow map
  struct SkyUniforms {
    int forward = -1, right = -1, up = -1, sunDir = -1, sunColor = -1, skyTop = -1, horizon = -1, ground = -1, clouds = -1,
        noise = -1, time = -1;
  } su_[kSkyKinds];
  int depthVp_ = -1;
  int pointVp_ = -1, pointRight_ = -1, pointUp_ = -1;
  struct UiUniforms {
    int projection = -1, atlas = -1, sprites = -1;
  } uu_[kUiKinds];
  int fxaaSource_ = -1, fxaaTexel_ = -1;
  unsigned pointVao_ = 0, pointVbo_ = 0, uiVao_ = 0, uiVbo_ = 0, atlasTexture_ = 0, instanceVbo_ = 0, emptyVao_ = 0;
  unsigned skyVao_ = 0, skyEbo_ = 0;  // the sky grid's triangles by their corners' numbers
  unsigned noiseTexture_ = 0, shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowTextureSize_ = 0;
  Target target_;

  MeshCache meshes_;
  FontAtlas font_;
  SpriteAtlas sprites_;
  UiPainter painter_{font_, sprites_};

  // Gathered afresh each frame into storage kept from the last.
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<CameraItem> cameras_;
  std::vector<CanvasItem> canvases_;
  std::vector<AtmosphereItem> atmospheres_;
  std::vector<ParticleVertex> particles_;
  std::vector<FlashItem> flashes_;
  CameraShake shake_;
  FlashLights flashLights_;
  SkyCover skyCover_;
  WaterCut waterCut_;
  std::vector<GroundPiece> groundPieces_;
  std::vector<const MeshRenderer*> fieldsOver_;  // by the camera being drawn, that it draws
  std::vector<UiVertex> ui_;
  std::vector<float> instances_;
  struct Batch {
    const GpuMesh* mesh;
    int surface;
    bool cull;
    bool shadowed;  // reads the shadow map, if the view has one
    size_t first, count;
  };
  std::vector<Batch> runs_;
  // Per item of the list being drawn, its pass: 0 hidden; 1 its mesh, 3 its far stand-in; one
  // more for each where it is out of the shadow map's reach.
  std::vector<uint8_t> lod_;
  Stats stats_;
};
