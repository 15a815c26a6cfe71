#pragma once
// Draws the scene into the current OpenGL 3.3 context at the frame's rendering step: every
// active camera in order of depth (equal depths in hierarchy order) into its rectangle of the
// screen, each clearing it to the sky colour first; meshes lit by one directional light,
// sprites as flat squares in their object's plane, particles as round spots facing the camera;
// then every screen overlay on top, in hierarchy order.
//
// All state is kept from frame to frame, so a steady frame allocates nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/RuntimeSystem.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshCache.h"
#include "platform/render/UiPainter.h"

class Camera;
class ParticleSystem;
class Transform;

class Renderer final : public RunsIn<FramePhase::Render> {
 public:
  static constexpr Color kSky{0.53f, 0.70f, 0.90f, 1};
  static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Needs the window's context current. A failure leaves it drawing nothing; see error().
  Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  bool ok() const { return ready_; }
  // Why it cannot draw, or why text is missing (no font); empty when all is well.
  const std::string& error() const { return error_; }

  void Run(FramePhase) override;

  // The picture drawn last, bottom row first, RGBA; read it before the window presents it.
  void ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  bool SavePng(const std::string& path, std::string& error) const;

  struct Stats {
    int cameras = 0, meshes = 0, particles = 0, uiVertices = 0;
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  struct DrawItem {
    const GpuMesh* mesh;
    Matrix4 world;
    Color color;
    bool lit;
    float depth;  // along the view axis of the camera being drawn, for blending far to near
    int layer;    // of its object, for the camera's culling mask
  };
  struct CameraItem {
    Camera* camera;
    int order;
  };
  struct CanvasItem {
    Transform* transform;
    Matrix4 world;
  };
  struct ParticleVertex {
    Vector3 position;
    Color color;
    float size;
  };

  void Collect(Transform* t, const Matrix4& parentWorld);
  void AddParticles(const ParticleSystem& ps, const Matrix4& world);
  void DrawCamera(const Camera& camera, int screenW, int screenH);
  void DrawItems(std::vector<DrawItem>& items, const Matrix4& viewProjection, const Camera& camera);
  void DrawUi(int screenW, int screenH);

  bool ready_ = false;
  std::string error_;
  GlProgram meshProgram_, pointProgram_, uiProgram_;
  int meshMvp_ = -1, meshNormal_ = -1, meshColor_ = -1, meshLight_ = -1, meshLit_ = -1;
  int pointVp_ = -1, pointRight_ = -1, pointUp_ = -1;
  int uiProjection_ = -1, uiAtlas_ = -1;
  unsigned pointVao_ = 0, pointVbo_ = 0, uiVao_ = 0, uiVbo_ = 0, atlasTexture_ = 0;

  MeshCache meshes_;
  FontAtlas font_;
  UiPainter painter_{font_};

  // Gathered afresh each frame into storage kept from the last.
  std::vector<DrawItem> opaque_, transparent_;
  std::vector<CameraItem> cameras_;
  std::vector<CanvasItem> canvases_;
  std::vector<ParticleVertex> particles_;
  std::vector<UiVertex> ui_;
  Stats stats_;
};
