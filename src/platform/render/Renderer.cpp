#include "platform/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectHash.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NoiseTexture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shaders.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace {
// From above, a little from the right and from behind the usual camera.
const Vector3 kLight = Vector3{0.3f, 1.0f, -0.5f}.Normalized();

// Must stay below 65536: AddParticles packs the particle index into the low 16 bits of its hash
// key.
constexpr int kMaxBurst = 10000;
constexpr int kMaxLiveCycles = 64;
constexpr size_t kMaxParticles = 200000;
constexpr int kInstanceFloats = 28;  // model 16, tint 4, params 4, picture 4
constexpr float kShadowRadius = 140;  // metres of ground the shadow map covers around the view
constexpr float kNoUv[4] = {0, 0, 0, 0};

Vector3 Translation(const Matrix4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }
float MaxScale(const Matrix4& m) {
  auto len = [&](int c) { return std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)); };
  return std::max(len(0), std::max(len(1), len(2)));
}
float Determinant3(const Matrix4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}
// Neither turned nor scaled: only moved.
bool Unturned(const Matrix4& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (!(std::fabs(m.at(r, c) - (r == c ? 1.0f : 0.0f)) < 1e-4f)) return false;
  return true;
}
// Neither turned nor mirrored: only moved and stretched along the axes.
bool AxisAligned(const Matrix4& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (r == c ? !(m.at(r, c) > 0) : !(std::fabs(m.at(r, c)) < 1e-4f)) return false;
  return true;
}
FlatRect FlatBounds(const Matrix4& m, const GpuMesh& mesh) {
  const Vector3 a = m.MultiplyPoint(mesh.lo), b = m.MultiplyPoint(mesh.hi);
  return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
}
// Above the ground of a heightfield, within its edges (in its own space).
bool OverGround(const MeshRenderer& t, Vector3 local) {
  const int n = t.heightfieldResolution;
  if (n < 2 || t.heights.size() != static_cast<size_t>(n) * static_cast<size_t>(n)) return false;
  const float fx = (local.x / t.terrainSize.x + 0.5f) * static_cast<float>(n - 1);
  const float fz = (local.z / t.terrainSize.z + 0.5f) * static_cast<float>(n - 1);
  if (!(fx >= 0 && fz >= 0 && fx < static_cast<float>(n - 1) && fz < static_cast<float>(n - 1))) return false;
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  const float top = std::max(std::max(t.HeightAt(ix, iz), t.HeightAt(ix + 1, iz)), std::max(t.HeightAt(ix, iz + 1), t.HeightAt(ix + 1, iz + 1)));
  return local.y > top;
}
// Screen colours to linear light, for the lighting uniforms: squared, as the shaders do.
Vector3 Linear(Color c, float scale = 1) { return {c.r * c.r * scale, c.g * c.g * scale, c.b * c.b * scale}; }
void Uniform3(int at, Vector3 v) { glUniform3f(at, v.x, v.y, v.z); }

// The six planes of a view's frustum (normals inward), from the rows of its matrix.
struct Frustum {
  float p[6][4];
  explicit Frustum(const Matrix4& vp) {
    // Planes come in pairs from rows 0, 1 and 2: the last row plus the row for an even index,
    // minus it for an odd one. This is the clip rule −w ≤ x ≤ w written as two plane equations.
    for (int i = 0; i < 6; ++i) {
      const int row = i / 2;
      const float s = i % 2 ? -1.0f : 1.0f;
      float len = 0;
      for (int c = 0; c < 4; ++c) p[i][c] = vp.at(3, c) + s * vp.at(row, c);
      len = std::sqrt(p[i][0] * p[i][0] + p[i][1] * p[i][1] + p[i][2] * p[i][2]);
      // Dividing by the normal's length makes the plane equation give a distance in world units,
      // which Sees can compare with a radius. A zero normal is left as it is, to avoid dividing by
      // zero.
      if (len > 0)
        for (float& v : p[i]) v /= len;
    }
  }
  // A sphere is rejected only when it lies wholly behind one plane. Near a corner of the frustum
  // it may pass although nothing of it shows, which costs a draw but never drops a visible object.
  bool Sees(Vector3 c, float r) const {
    for (const auto& q : p)
      if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -r) return false;
    return true;
  }
};

// Whether the sun's disc or its tight halo, which reaches about 11° from it, can show in a
// view with these half-extents (tangents); `sun` is toward the sun in the camera's frame. It
// is far from the view when it is that far outside any one of the view's four sides.
bool SunNearView(Vector3 sun, float tanX, float tanY) {
  const float reach = std::sin(11 * Mathf::Deg2Rad);
  auto beyond = [&](float across, float slope) { return (across - slope * sun.z) / std::sqrt(1 + slope * slope) > reach; };
  return !(beyond(sun.x, tanX) || beyond(-sun.x, tanX) || beyond(sun.y, tanY) || beyond(-sun.y, tanY));
}

// A box-shaped view of a light looking along +z of its view space.
Matrix4 OrthoBox(float half, float nearZ, float farZ) {
  // Maps ±half to ±1 sideways and nearZ to farZ onto −1 to 1. With 0 and 1200, a depth of 600
  // becomes 2/1200 · 600 − 1 = 0, the middle of the range.
  Matrix4 r;
  r.at(0, 0) = 1 / half;
  r.at(1, 1) = 1 / half;
  r.at(2, 2) = 2 / (farZ - nearZ);
  r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
  return r;
}

// Describes one float attribute of vertex type T in the bound vertex array. GL records the buffer
// bound to GL_ARRAY_BUFFER at this moment, so the right buffer must be bound first; refilling it
// later needs no new setup.
template <typename T>
void AttribFloats(GLuint index, int count, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(T), reinterpret_cast<const void*>(offset));
}
}  // namespace

Renderer::Renderer(std::optional<QualityPreset> preset) : asked_(preset) {
  using namespace shaders;
  bool built = true;
  for (int shadowed = 0; shadowed < 2; ++shadowed)
    for (int v = 0; v < kSurfaces && built; ++v) {
      // A faceted model is a plain one lit per face, as a picture is.
      const std::string head = "#version 330 core\n#define SURFACE " + std::to_string(v == 4 ? 0 : v) +
                               "\n#define FACETED " + std::to_string(v >= 3 ? 1 : 0) + "\n#define SHADOWS " +
                               std::to_string(shadowed) + "\n#define FLASH_LIGHTS " + std::to_string(FlashLights::kMax) + "\n";
      built = meshProgram_[shadowed][v].Build((head + kMeshVertex).c_str(), (head + kMeshFragment).c_str(), error_);
    }
  for (int v = 0; v < kSkyKinds && built; ++v) {
    const std::string head = "#version 330 core\n#define SKY_COLUMNS " + std::to_string(SkyCover::kColumns) +
                             "\n#define SKY_ROWS " + std::to_string(SkyCover::kRows) + "\n#define SUN " + std::to_string(v >> 1) + "\n#define CLOUDS " +
                             std::to_string(v & 1) + "\n";
    built = skyProgram_[v].Build((head + kSkyVertex).c_str(), (head + kSkyFragment).c_str(), error_);
  }
  for (int v = 0; v < kUiKinds && built; ++v) {
    const std::string head = "#version 330 core\n#define SPRITES " + std::to_string(v) + "\n";
    built = uiProgram_[v].Build((head + kUiVertex).c_str(), (head + kUiFragment).c_str(), error_);
  }
  if (!built || !depthProgram_.Build(kDepthVertex, kDepthFragment, error_) ||
      !pointProgram_.Build(kPointVertex, kPointFragment, error_) || !fxaaProgram_.Build(kScreenVertex, kFxaaFragment, error_)) {
    error_ = "renderer: " + error_;
    Log::Warn(error_);
    return;
  }
  for (int shadowed = 0; shadowed < 2; ++shadowed)
    for (int v = 0; v < kSurfaces; ++v) {
      const GlProgram& m = meshProgram_[shadowed][v];
      mu_[shadowed][v] = {m.Uniform("uViewProjection"), m.Uniform("uEye"),           m.Uniform("uSunDir"),
                          m.Uniform("uSunColor"),       m.Uniform("uAmbientSky"),   m.Uniform("uAmbientGround"),
                          m.Uniform("uSkyTop"),         m.Uniform("uHorizon"),      m.Uniform("uGround"),
                          m.Uniform("uFogDensity"),     m.Uniform("uShadowVp"),     m.Uniform("uShadowMap"),
                          m.Uniform("uNoise"),          m.Uniform("uAtlas"),        m.Uniform("uFlashCount"),
                          m.Uniform("uFlashPlace"),     m.Uniform("uFlashColor")};
    }
  for (int v = 0; v < kSkyKinds; ++v) {
    const GlProgram& s = skyProgram_[v];
    su_[v] = {s.Uniform("uForward"), s.Uniform("uRight"),  s.Uniform("uUp"),    s.Uniform("uSunDir"), s.Uniform("uSunColor"),
              s.Uniform("uSkyTop"),  s.Uniform("uHorizon"), s.Uniform("uGround"), s.Uniform("uClouds"), s.Uniform("uNoise"),
              s.Uniform("uTime")};
  }
  depthVp_ = depthProgram_.Uniform("uViewProjection");
  pointVp_ = pointProgram_.Uniform("uViewProjection");
  pointRight_ = pointProgram_.Uniform("uRight");
  pointUp_ = pointProgram_.Uniform("uUp");
  for (int v = 0; v < kUiKinds; ++v)
    uu_[v] = {uiProgram_[v].Uniform("uProjection"), uiProgram_[v].Uniform("uAtlas"), uiProgram_[v].Uniform("uSprites")};
  fxaaSource_ = fxaaProgram_.Uniform("uSource");
  fxaaTexel_ = fxaaProgram_.Uniform("uTexel");

  glGenVertexArrays(1, &pointVao_);
  glGenBuffers(1, &pointVbo_);
  glBindVertexArray(pointVao_);
  glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
  AttribFloats<ParticleVertex>(0, 3, offsetof(ParticleVertex, position));
  AttribFloats<ParticleVertex>(1, 4, offsetof(ParticleVertex, color));
  AttribFloats<ParticleVertex>(2, 1, offsetof(ParticleVertex, size));
  for (GLuint i = 0; i < 3; ++i) glVertexAttribDivisor(i, 1);  // per particle, not per corner
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  AttribFloats<UiVertex>(0, 2, offsetof(UiVertex, x));
  AttribFloats<UiVertex>(1, 2, offsetof(UiVertex, u));
  AttribFloats<UiVertex>(2, 4, offsetof(UiVertex, color));
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);
  // The sky's grid shares each corner between its cells: shaded once, not six times.
  constexpr int columns = SkyCover::kColumns, rows = SkyCover::kRows;
  std::vector<uint16_t> sky;
  sky.reserve(columns * rows * 6);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const auto a = static_cast<uint16_t>(y * (columns + 1) + x), b = static_cast<uint16_t>(a + columns + 1);
      sky.insert(sky.end(), {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1), a, static_cast<uint16_t>(b + 1), b});
    }
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyEbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sky.size() * sizeof(uint16_t)), sky.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);

  // Without the font everything but text still draws.
  std::string fontError;
  if (!font_.Bake(kFontFile, fontError)) {
    error_ = "renderer: no text: " + fontError;
    Log::Warn(error_);
  }
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Without the font no text is drawn and nothing reads the atlas: one clear texel.
  const uint8_t clear = 0;
  const int atlasSize = font_.baked() ? FontAtlas::kSize : 1;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize, atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               font_.baked() ? font_.pixels().data() : &clear);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  noiseTexture_ = MakeNoiseTexture();
  const auto* rasteriser = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = rasteriser ? rasteriser : "";
  softwareRaster_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                    name.find("SwiftShader") != std::string::npos || name.find("swrast") != std::string::npos;
  FollowOption(PlayerSettings::Current().display.quality);
  ready_ = true;
}

Renderer::~Renderer() {
  ReleaseTarget();
  glDeleteVertexArrays(1, &pointVao_);
  glDeleteBuffers(1, &pointVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyEbo_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteTextures(1, &atlasTexture_);
  glDeleteTextures(1, &noiseTexture_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

// Takes effect at the next Run: the shadow map and the offscreen target compare their size and
// mode with the quality and rebuild themselves. A later FollowOption replaces it.
void Renderer::SetQuality(const RenderQuality& q) { quality_ = q; }

// A preset given to the constructor wins over the option, so with one set, a change of the
// player's option changes nothing here.
void Renderer::FollowOption(QualityLevel option) {
  quality_ = RenderQuality::Of(RenderQuality::Choose(asked_, option, softwareRaster_));
}

void Renderer::AddItem(std::vector<DrawItem>& list, const GpuMesh& mesh, const Matrix4& world, Color color, float lit,
                       float emission, int surface, const float* uv, int layer) {
  // Seen through, the far side of a solid shows; a mirroring transform turns its winding over.
  const bool cull = mesh.oneSided && &list == &opaque_ && Determinant3(world) > 0;
  if (surface == 0 && mesh.faceted) surface = 4;
  DrawItem d{&mesh, world, color, {lit, emission, 0, 0}, surface, {uv[0], uv[1], uv[2], uv[3]},
             world.MultiplyPoint(mesh.center), mesh.radius * MaxScale(world), layer, 0, cull, nullptr, false, true, true, nullptr};
  list.push_back(d);
}

void Renderer::Collect(Transform* t, const Matrix4& parentWorld) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  const Matrix4 world = parentWorld * Matrix4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  // One pass by type description: this runs for every object every frame.
  for (const auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    const TypeInfo& type = c->Type();
    if (&type == &TypeOf<MeshRenderer>()) {
      const auto* r = static_cast<const MeshRenderer*>(c.get());
      if (!r->enabled) continue;
      std::vector<DrawItem>& list = r->color.a < 1 ? transparent_ : opaque_;
      if (r->mesh == BuiltinMesh::Terrain && !r->model) {
        for (const GpuMesh& piece : meshes_.Pieces(*r)) {
          AddItem(list, piece, world, r->color, 1, r->emission, 1, kNoUv, go->layer);
          list.back().ground = r;
        }
        continue;
      }
      AddItem(list, meshes_.Get(*r), world, r->color, 1, r->emission, r->material == MaterialKind::Water ? 2 : 0, kNoUv,
              go->layer);
      list.back().caster = r->castShadows;
    } else if (&type == &TypeOf<SpriteRenderer>()) {
      const auto* s = static_cast<const SpriteRenderer*>(c.get());
      if (!s->enabled) continue;
      float uv[4] = {0, 0, 0, 0};
      if (Sprite* picture = s->sprite.Get()) {
        sprites_.Place(*picture);
        uv[0] = picture->u0, uv[1] = picture->v0, uv[2] = picture->u1, uv[3] = picture->v1;
      }
      // A picture has soft edges: it blends.
      AddItem(s->color.a < 1 || s->sprite ? transparent_ : opaque_, meshes_.Quad(), world, s->color, 0, 0, s->sprite ? 3 : 0, uv,
              go->layer);
    } else if (&type == &TypeOf<ParticleSystem>()) {
      const auto* p = static_cast<const ParticleSystem*>(c.get());
      if (p->isActiveAndEnabled() && p->isPlaying()) AddParticles(*p, world);
    } else if (&type == &TypeOf<Camera>()) {
      auto* cam = static_cast<Camera*>(c.get());
      if (cam->isActiveAndEnabled() && (cam->clears || cam->cullingMask != 0))
        cameras_.push_back({cam, static_cast<int>(cameras_.size())});
    } else if (&type == &TypeOf<Canvas>()) {
      auto* canvas = static_cast<Canvas*>(c.get());
      if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvases_.push_back({t, world});
    } else if (&type == &TypeOf<Atmosphere>()) {
      atmospheres_.push_back({static_cast<const Atmosphere*>(c.get()), Translation(world)});
    }
  }
  for (Transform* child : t->children()) Collect(child, world);
}

void Renderer::CutWater() {
  for (std::vector<DrawItem>* list : {&opaque_, &transparent_})
    for (size_t i = 0, n = list->size(); i < n; ++i) {
      const DrawItem sheet = (*list)[i];
      if (sheet.surface != 2 || sheet.mesh->lo.y != sheet.mesh->hi.y || !AxisAligned(sheet.world)) continue;
      const FlatRect rect = FlatBounds(sheet.world, *sheet.mesh);
      const float height = sheet.world.MultiplyPoint(sheet.mesh->lo).y;
      const MeshRenderer* field = nullptr;
      for (const DrawItem& d : opaque_) {
        if (!d.ground || !Unturned(d.world)) continue;
        const FlatRect r = FlatBounds(d.world, *d.mesh);
        if (r.x0 < rect.x1 && r.x1 > rect.x0 && r.z0 < rect.z1 && r.z1 > rect.z0) {
          field = d.ground;
          break;
        }
      }
      if (!field) continue;
      groundPieces_.clear();
      for (const DrawItem& d : opaque_)
        if (d.ground == field) groundPieces_.push_back({FlatBounds(d.world, *d.mesh), d.world.MultiplyPoint(d.mesh->lo).y});
      waterCut_.Cut(rect, height, groundPieces_);
      if (waterCut_.cells().size() < 2) continue;
      const GpuMesh& unit = meshes_.Sheet();
      for (size_t k = 0; k < waterCut_.cells().size(); ++k) {
        const WaterCell& c = waterCut_.cells()[k];
        DrawItem d = sheet;
        d.mesh = &unit;
        // From the cell's corner and size alone, so neighbours' shared corners come out the same.
        d.world = Matrix4{};
        d.world.at(0, 0) = c.rect.x1 - c.rect.x0, d.world.at(0, 3) = c.rect.x0;
        d.world.at(1, 3) = height;
        d.world.at(2, 2) = c.rect.z1 - c.rect.z0, d.world.at(2, 3) = c.rect.z0;
        d.center = {(c.rect.x0 + c.rect.x1) * 0.5f, height, (c.rect.z0 + c.rect.z1) * 0.5f};
        d.radius = 0.5f * std::hypot(c.rect.x1 - c.rect.x0, c.rect.z1 - c.rect.z0);
        d.under = c.hidden ? field : nullptr;
        if (k == 0) (*list)[i] = d;
        else list->push_back(d);
      }
    }
}

void Renderer::AddParticles(const ParticleSystem& ps, const Matrix4& world) {
  const double life = ps.startLifetime;
  if (!(life > 0) || !(ps.startSize > 0)) return;
  const double since = Time::time() - ps.playStartTime() - ps.burstTime;
  const double cycle = ps.loop && ps.duration > 0 ? ps.duration : 0;
  // Cycles whose burst has happened and whose particles still live.
  long long first = 0, last = 0;
  if (cycle > 0) {
    last = static_cast<long long>(std::floor(since / cycle));
    first = std::max(0ll, std::max(last - kMaxLiveCycles, static_cast<long long>(std::floor((since - life) / cycle)) + 1));
    if (ps.lastEmittedCycle() >= 0) last = std::min(last, ps.lastEmittedCycle());
  }
  const Vector3 origin = Translation(world);
  // A flash of light shines from its newest burst: a looping one each cycle.
  if (ps.flash)
    flashes_.push_back({origin, ps.startSize, static_cast<float>(since - static_cast<double>(std::max(last, 0ll)) * cycle),
                        ps.startLifetime});
  const int burst = std::clamp(ps.burstCount, 0, kMaxBurst);
  // A lower quality draws part of each burst, never none of a burst that has some.
  const int count = burst > 0 ? std::max(1, static_cast<int>(std::ceil(static_cast<float>(burst) * quality_.particles))) : 0;
  const uint64_t id = static_cast<uint64_t>(ps.GetInstanceID());
  const float brightness = ps.flash ? std::clamp(PlayerSettings::Current().accessibility.flashes, 0.0f, 1.0f) : 1.0f;
  const float flat = std::clamp(ps.flatten, 0.0f, 1.0f);
  const bool path = ps.alongPath && ps.worldSpace;
  for (long long k = first; k <= last; ++k) {
    const double age = since - static_cast<double>(k) * cycle;
    if (age < 0 || age >= life) continue;
    const float t = static_cast<float>(age / life), fade = 1 - t;
    const Vector3 from = ps.CycleOrigin(k, origin);
    const Vector3 before = path && k > 0 ? ps.CycleOrigin(k - 1, from) : from;
    const Color& a0 = ps.startColor;
    const Color& a1 = ps.colorOverLife ? ps.endColor : ps.startColor;
    Color c{a0.r + (a1.r - a0.r) * t, a0.g + (a1.g - a0.g) * t, a0.b + (a1.b - a0.b) * t, a0.a + (a1.a - a0.a) * t};
    c.a *= fade * brightness;
    // Drawn premultiplied: an additive particle keeps its light and covers nothing.
    c = {c.r * c.a, c.g * c.a, c.b * c.a, ps.additive ? 0.0f : c.a};
    const float size = ps.startSize * (1 + (ps.endSize - 1) * t);
    const float seconds = static_cast<float>(age), drop = 0.5f * ps.gravity * seconds * seconds;
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
      const uint64_t key = static_cast<uint64_t>(k) * 0x10000ull + static_cast<uint64_t>(i);
      const float z = 2 * EffectHash01(id, key, 1) - 1, a = 2 * Mathf::PI * EffectHash01(id, key, 2);
      const float r = std::sqrt(std::max(0.0f, 1 - z * z)), across = r + (1 - r) * flat;
      const float speed = ps.startSpeed * (0.5f + 0.5f * EffectHash01(id, key, 3));
      // A burst turned toward the ground spreads over it and lifts off it, never into it.
      const Vector3 dir{across * std::cos(a), flat > 0 ? std::fabs(z) * (1 - flat) : z, across * std::sin(a)};
      // Along its path, each particle of a burst starts somewhere on the way since the last.
      const float along = (static_cast<float>(i) + EffectHash01(id, key, 4)) / static_cast<float>(count);
      const Vector3 start = path ? before + (from - before) * along : from;
      particles_.push_back({start + dir * (speed * seconds) - Vector3{0, drop, 0}, c, size});
    }
  }
}

// Picks the atmosphere nearest to the eye on the ground plane; height is ignored, and the squared
// distance is enough to compare. At equal distance the first one collected wins. With none in the
// scene, a plain look is made from the flat sky colour and the fixed light.
Atmosphere::Look Renderer::LookFor(Vector3 eye) const {
  const Atmosphere* best = nullptr;
  float bestDistance = 0;
  for (const AtmosphereItem& a : atmospheres_) {
    const float dx = a.position.x - eye.x, dz = a.position.z - eye.z, d = dx * dx + dz * dz;
    if (!best || d < bestDistance) best = a.atmosphere, bestDistance = d;
  }
  return best ? best->look() : Atmosphere::Plain(kSky, kLight);
}

void Renderer::Run(FramePhase) {
  opaque_.clear();
  transparent_.clear();
  cameras_.clear();
  canvases_.clear();
  atmospheres_.clear();
  particles_.clear();
  flashes_.clear();
  ui_.clear();
  stats_ = {};
  unflushed_ = 0;  // the swap flushed the last frame's
  if (!ready_) return;
  meshes_.Prune();
  if (Scene* scene = Scene::Current())
    for (Transform* root : scene->roots()) Collect(root, Matrix4{});
  CutWater();
  std::sort(cameras_.begin(), cameras_.end(), [](const CameraItem& a, const CameraItem& b) {
    return a.camera->depth < b.camera->depth || (a.camera->depth == b.camera->depth && a.order < b.order);
  });
  // State order: runs of one program and mesh draw as one instanced call. The terrain goes
  // last: it fills the most pixels and lies behind nearly everything, so what stands on it or
  // covers it (a sea) hides those pixels from its shading.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    static constexpr int kOrder[kSurfaces] = {0, 3, 2, 4, 1};  // plain, faceted, water, terrain, picture
    if (a.surface != b.surface) return kOrder[a.surface] < kOrder[b.surface];
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.cull > b.cull;
  });

  const int w = Screen::width(), h = Screen::height();
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glClearColor(kSky.r, kSky.g, kSky.b, kSky.a);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  // A backdrop drawn every few frames keeps its picture offscreen between: copying it costs
  // less than drawing the world again.
  bool keeps = false;
  for (const CameraItem& c : cameras_) keeps = keeps || c.camera->drawEvery > 1;
  const bool offscreen = PrepareTarget(w, h, keeps);
  if (!offscreen) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);  // else the offscreen picture covers it
  int tw = w, th = h;
  if (offscreen) tw = target_.width, th = target_.height;
  glDisable(GL_CULL_FACE);  // planes and sprites are seen from both sides; solids cull per run
  glFrontFace(GL_CW);       // the world is left-handed: an outside winds clockwise on the screen
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!particles_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(ParticleVertex)),
                 particles_.data(), GL_STREAM_DRAW);
  }
  // The interface first: a camera whose whole rectangle an opaque panel covers (the menu's
  // flight behind a full-screen page) would be drawn for nothing, as would one whose whole
  // rectangle a later camera clears again.
  for (const CanvasItem& c : canvases_) painter_.PaintCanvas(c.transform, c.world, ui_);
  const PixelRect cover = OpaqueCover(ui_, w, h);
  bool underPanel = false;
  auto pixels = [&](const Camera& c) {
    const ViewportRect r = c.rect();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    return std::array<float, 4>{std::clamp(r.x * fw, 0.0f, fw), std::clamp(r.y * fh, 0.0f, fh),
                                std::clamp((r.x + r.width) * fw, 0.0f, fw), std::clamp((r.y + r.height) * fh, 0.0f, fh)};
  };
  for (size_t i = 0; i < cameras_.size(); ++i) {
    const auto a = pixels(*cameras_[i].camera);
    bool covered = false;
    for (size_t j = i + 1; j < cameras_.size() && !covered; ++j) {
      const auto b = pixels(*cameras_[j].camera);
      covered = cameras_[j].camera->clears && b[0] <= a[0] && b[1] <= a[1] && b[2] >= a[2] && b[3] >= a[3] &&
                b[2] > b[0] && b[3] > b[1];
    }
    if (covered) continue;
    if (!cover.empty() && cover.x0 <= a[0] && cover.y0 <= a[1] && cover.x1 >= a[2] && cover.y1 >= a[3]) {
      underPanel = true;
      continue;
    }
    const int every = cameras_[i].camera->drawEvery;
    // Once the panel is gone the picture kept offscreen is from before it: drawn afresh.
    if (offscreen && every > 1 && !target_.stale && target_.age % static_cast<uint64_t>(every) != 0) {
      ++stats_.camerasKept;  // its last picture is still in the offscreen one
      continue;
    }
    if (offscreen) glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
    DrawCamera(*cameras_[i].camera, tw, th);
    ++stats_.camerasDrawn;
  }
  if (offscreen) {
    FinishTarget(w, h, cover);
    ++target_.age;
    target_.stale = underPanel;
  }
  DrawUi(w, h);
  glBindVertexArray(0);
  stats_.cameras = static_cast<int>(cameras_.size());
  stats_.meshes = static_cast<int>(opaque_.size() + transparent_.size());
  for (const std::vector<DrawItem>* list : {&opaque_, &transparent_})
    for (const DrawItem& d : *list) stats_.drawn += d.drawn;
  stats_.particles = static_cast<int>(particles_.size());
  stats_.worldWidth = offscreen ? target_.width : w;
  stats_.worldHeight = offscreen ? target_.height : h;
  stats_.uiVertices = static_cast<int>(ui_.size());
}

template <typename Visible>
void Renderer::DrawBatches(std::vector<DrawItem>& items, bool shaded, const Vector3* lodEye, Visible&& visible) {
  instances_.clear();
  // Which mesh each item is drawn with, if any: its own, or its far stand-in when it is seen
  // small; and whether it reads the shadow map, only where the map reaches. Each kind is
  // gathered in a pass of its own (near and shadowed first), so each mesh is still one run
  // per pass. Without an eye the order is kept: blended items go far to near.
  lod_.assign(items.size(), 0);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!visible(i)) continue;
    const DrawItem& d = items[i];
    const bool far = lodEye && d.mesh->far && Vector3::Distance(d.center, *lodEye) > d.radius * d.mesh->farFrom;
    lod_[i] = static_cast<uint8_t>((far ? 3 : 1) + (shaded && lodEye && !d.inShadowMap ? 1 : 0));
  }
  // The visible items' instance data, written once and uploaded once, then drawn in runs of
  // one mesh.
  size_t runStart = 0;
  const GpuMesh* runMesh = nullptr;
  int runSurface = -1;
  bool runCull = false, runShadowed = false;
  std::vector<Batch>& runs = runs_;
  runs.clear();
  size_t n = 0;
  for (uint8_t pass = 1; pass <= 4; ++pass)
    for (size_t i = 0; i < items.size(); ++i) {
      if (lod_[i] != pass) continue;
      const DrawItem& d = items[i];
      const bool far = pass >= 3, shadowed = pass % 2 == 1;
      const GpuMesh* mesh = far ? d.mesh->far : d.mesh;
      if (shaded && far) ++stats_.standIns;
      instances_.insert(instances_.end(), d.world.m, d.world.m + 16);
      instances_.insert(instances_.end(), {d.color.r, d.color.g, d.color.b, d.color.a});
      instances_.insert(instances_.end(), d.params, d.params + 4);
      instances_.insert(instances_.end(), d.uv, d.uv + 4);
      const int surface = shaded ? d.surface : 0;
      if (mesh != runMesh || surface != runSurface || d.cull != runCull || shadowed != runShadowed) {
        if (runMesh) runs.push_back({runMesh, runSurface, runCull, runShadowed, runStart, n - runStart});
        runMesh = mesh;
        runSurface = surface;
        runCull = d.cull;
        runShadowed = shadowed;
        runStart = n;
      }
      ++n;
    }
  if (runMesh) runs.push_back({runMesh, runSurface, runCull, runShadowed, runStart, n - runStart});
  if (runs.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(), GL_STREAM_DRAW);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  int bound = -1;
  // The rasteriser pays for every triangle it fills, also those a solid's front then covers.
  bool culling = false;
  for (const Batch& r : runs) {
    const int reads = r.shadowed ? shadowed_ : 0, program = reads * kSurfaces + r.surface;
    if (shaded && program != bound) glUseProgram(meshProgram_[reads][r.surface].id()), bound = program;
    if (r.cull != culling) r.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE), culling = r.cull;
    glBindVertexArray(r.mesh->vao);
    const size_t base = r.first * stride;
    for (GLuint k = 0; k < 7; ++k) {
      const GLuint loc = 3 + k;
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + k * 4 * sizeof(float)));
      glVertexAttribDivisor(loc, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(r.count));
    ++stats_.drawCalls;
    if (softwareRaster_) {
      unflushed_ += static_cast<int64_t>(r.mesh->indexCount / 3) * static_cast<int64_t>(r.count);
      if (unflushed_ >= kFlushTriangles) glFlush(), unflushed_ = 0;
    }
  }
  if (culling) glDisable(GL_CULL_FACE);
}

int Renderer::ShadowSize() const {
  // A software rasteriser clears, fills and reads every texel itself: at three quarters a side
  // the helicopter's tail boom still casts an unbroken shadow, at well under the full map's cost.
  return softwareRaster_ && quality_.shadowSize > 1 ? quality_.shadowSize * 3 / 4 : quality_.shadowSize;
}

void Renderer::PrepareShadowMap() {
  const int size = ShadowSize();
  if (size == shadowTextureSize_ && shadowTexture_) return;
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // 16 bits: its 1,200 m of depth in steps of 2 cm, finer than the bias that keeps surfaces from
  // shadowing themselves, at half the memory a software rasteriser clears and reads each frame.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  shadowTextureSize_ = size;
}

void Renderer::DrawShadows(const Vector3& eye, const Vector3& forward, const Atmosphere::Look& look, Matrix4& shadowVp) {
  PrepareShadowMap();
  // The square of ground ahead of the camera, seen from the sun; moved in whole texels so
  // edges do not crawl as the camera moves.
  Vector3 flat{forward.x, 0, forward.z};
  flat = flat.SqrMagnitude() > 1e-6f ? flat.Normalized() : Vector3{};
  const Vector3 focus = eye + flat * (kShadowRadius * 0.55f);
  const Quaternion rot = Quaternion::LookRotation(-look.sunDirection,
                                                  std::fabs(look.sunDirection.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
  const float texel = 2 * kShadowRadius / static_cast<float>(shadowTextureSize_);
  const Quaternion inv = rot.Inverse();
  Vector3 local = inv * focus;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vector3 center = rot * local;
  constexpr float kDepth = 1200;
  const Matrix4 view = Matrix4::View(center - look.sunDirection * -(kDepth * 0.5f), rot);
  shadowVp = OrthoBox(kShadowRadius, 0, kDepth) * view;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowTextureSize_, shadowTextureSize_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depthProgram_.id());
  glUniformMatrix4fv(depthVp_, 1, GL_FALSE, shadowVp.m);
  // What the map reaches: casters in it are drawn into it, and only what lies in it reads it.
  const Frustum box(shadowVp);
  for (std::vector<DrawItem>* list : {&opaque_, &transparent_})
    for (DrawItem& d : *list) d.inShadowMap = box.Sees(d.center, d.radius);
  // The terrain and water only receive: the hills' own shadows are seldom in the box, and
  // either would fill every texel of the map.
  DrawBatches(opaque_, false, &eye, [&](size_t i) {
    const DrawItem& d = opaque_[i];
    return d.params[0] > 0 && d.caster && d.surface != 1 && d.surface != 2 && d.inShadowMap;
  });
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawCamera(const Camera& camera, int screenW, int screenH) {
  const ViewportRect r = camera.rect();
  // The viewport is the whole rectangle, also where it leaves the screen, so the picture
  // matches the camera's own projection; the scissor keeps the clear on the screen.
  const float vx = r.x * static_cast<float>(screenW), vy = r.y * static_cast<float>(screenH);
  const float vw = r.width * static_cast<float>(screenW), vh = r.height * static_cast<float>(screenH);
  const int x0 = static_cast<int>(std::lround(std::clamp(vx, 0.0f, static_cast<float>(screenW))));
  const int y0 = static_cast<int>(std::lround(std::clamp(vy, 0.0f, static_cast<float>(screenH))));
  const int x1 = static_cast<int>(std::lround(std::clamp(vx + vw, 0.0f, static_cast<float>(screenW))));
  const int y1 = static_cast<int>(std::lround(std::clamp(vy + vh, 0.0f, static_cast<float>(screenH))));
  if (!(vw >= 1 && vh >= 1) || x1 <= x0 || y1 <= y0 || vw > 65536 || vh > 65536 || std::fabs(vx) > 65536 || std::fabs(vy) > 65536)
    return;

  const float nearZ = std::isfinite(camera.nearClipPlane) && camera.nearClipPlane > 0 ? camera.nearClipPlane : 0.3f;
  const float farZ = std::isfinite(camera.farClipPlane) && camera.farClipPlane > nearZ ? camera.farClipPlane : nearZ + 1000;
  const Transform* ct = camera.transform();
  Vector3 eye = ct->position();
  Quaternion rot = ct->rotation();
  // The player's own view trembles with explosions near it; only the picture moves.
  if (camera.gameObject()->CompareTag("MainCamera") && !flashes_.empty()) {
    shake_.Clear();
    for (const FlashItem& f : flashes_) shake_.Add(f.size, Vector3::Distance(f.position, eye), f.age, f.length);
    const CameraShake::Offset o = shake_.At(Time::time(), PlayerSettings::Current().accessibility.cameraShake);
    eye = eye + rot * o.position;
    rot = rot * Quaternion::AngleAxis(o.roll, Vector3::Forward());
  }
  const Vector3 forward = rot * Vector3::Forward(), right = rot * Vector3::Right(), up = rot * Vector3::Up();
  const Matrix4 viewProjection =
      Matrix4::Perspective(camera.clampedFieldOfView(), camera.aspect(), nearZ, farZ) * Matrix4::View(eye, rot);
  const Atmosphere::Look look = LookFor(eye);
  const bool sky = look.visibility > 0;
  flashLights_.Clear();
  if (!flashes_.empty()) {
    const float share = PlayerSettings::Current().accessibility.flashes;
    for (const FlashItem& f : flashes_)
      flashLights_.Add(f.position, f.size, Vector3::Distance(f.position, eye), f.age, f.length, share);
  }
  const int flashCount = flashLights_.count();

  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  Matrix4 shadowVp;
  const bool shadows = quality_.shadowSize > 0;
  if (shadows) DrawShadows(eye, forward, look, shadowVp);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));

  glViewport(static_cast<int>(std::lround(vx)), static_cast<int>(std::lround(vy)), static_cast<int>(std::lround(vw)),
             static_cast<int>(std::lround(vh)));
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  const Color clear = sky ? look.skyHorizon : kSky;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(camera.clears ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Out of the shadow map's reach the programs that read none: the rasteriser would read it
  // anyway. Without a shadow map, those alone.
  shadowed_ = shadows ? 1 : 0;
  for (int v = 0; v < (shadows ? 2 : 1) * kSurfaces; ++v) {
    const MeshUniforms& u = mu_[v / kSurfaces][v % kSurfaces];
    glUseProgram(meshProgram_[v / kSurfaces][v % kSurfaces].id());
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniformMatrix4fv(u.shadowVp, 1, GL_FALSE, shadowVp.m);
    Uniform3(u.eye, eye);
    Uniform3(u.sunDir, look.sunDirection);
    Uniform3(u.sunColor, Linear(look.sunColor, look.sunColor.a));
    Uniform3(u.ambientSky, Linear(look.ambientSky));
    Uniform3(u.ambientGround, Linear(look.ambientGround));
    Uniform3(u.skyTop, Linear(look.skyTop));
    Uniform3(u.horizon, Linear(look.skyHorizon));
    Uniform3(u.ground, Linear(look.ground));
    // Haze reaches about 95 % at the visibility distance (1 − e^−3).
    glUniform1f(u.fogDensity, sky ? 1.73f / look.visibility : 0.0f);
    glUniform1i(u.shadowMap, 1);
    glUniform1i(u.noise, 2);
    glUniform1i(u.atlas, 3);
    glUniform1i(u.flashCount, flashCount);
    if (flashCount > 0) {
      glUniform4fv(u.flashPlace, flashCount, flashLights_.places());
      glUniform4fv(u.flashColor, flashCount, flashLights_.colors());
    }
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, noiseTexture_);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, sprites_.texture());
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);

  const float reach = quality_.drawDistance;
  const float groundSlope = CullGround(camera, eye, std::min(farZ, reach));
  const Frustum view(viewProjection);
  auto sees = [&](const DrawItem& d) {
    if (d.under && std::find(fieldsOver_.begin(), fieldsOver_.end(), d.under) != fieldsOver_.end()) return false;
    return camera.Draws(d.layer) && view.Sees(d.center, d.radius) && Vector3::Distance(d.center, eye) - d.radius <= reach;
  };
  DrawBatches(opaque_, true, &eye, [&](size_t i) {
    if (!sees(opaque_[i])) return false;
    opaque_[i].drawn = true;
    return true;
  });
  if (sky && camera.clears) DrawSky(camera, rot, look, groundSlope);
  if (!transparent_.empty()) {
    for (DrawItem& d : transparent_) d.depth = Vector3::Dot(d.center - eye, forward);
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawBatches(transparent_, true, nullptr, [&](size_t i) {
      if (!sees(transparent_[i])) return false;
      transparent_[i].drawn = true;
      return true;
    });
  }
  if (!particles_.empty()) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(pointProgram_.id());
    glUniformMatrix4fv(pointVp_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(pointRight_, right.x, right.y, right.z);
    glUniform3f(pointUp_, up.x, up.y, up.z);
    glBindVertexArray(pointVao_);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied: covering and glowing ones in one draw
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

float Renderer::CullGround(const Camera& camera, Vector3 eye, float reach) {
  float slope = std::numeric_limits<float>::infinity();
  fieldsOver_.clear();
  const MeshRenderer* last = nullptr;
  bool over = false;
  for (DrawItem& d : opaque_) {
    if (!d.ground) continue;
    if (d.ground != last) {
      last = d.ground;
      over = OverGround(*d.ground, d.ground->transform()->InverseTransformPoint(eye));
      // A field the eye is over hides the sky below some slope, if this camera draws it and it
      // is not turned or scaled: its lowest point is then its object's height.
      const bool seen = over && camera.Draws(d.layer);
      if (seen) fieldsOver_.push_back(d.ground);
      if (seen && Unturned(d.world)) {
        const Vector3 at = eye - Translation(d.world), half = d.ground->terrainSize * 0.5f;
        const float edge = std::min(std::min(at.x + half.x, half.x - at.x), std::min(at.z + half.z, half.z - at.z));
        slope = std::min(slope, SkyCover::GroundSlope(at.y, edge, reach));
      }
    }
    d.cull = over;
  }
  return slope;
}

void Renderer::DrawSky(const Camera& camera, const Quaternion& rot, const Atmosphere::Look& look, float groundSlope) {
  // Behind everything drawn: only the pixels nothing covered are shaded, and the cells the
  // ground surely covers are not handed over at all.
  const float tanY = std::tan(camera.clampedFieldOfView() * 0.5f * Mathf::Deg2Rad), tanX = tanY * camera.aspect();
  const Vector3 forward = rot * Vector3::Forward(), right = rot * Vector3::Right() * tanX, up = rot * Vector3::Up() * tanY;
  skyCover_.Find(forward, right, up, groundSlope);
  GLsizei counts[SkyCover::kRows];
  const void* starts[SkyCover::kRows];
  GLsizei runs = 0;
  int end = -1;  // the cell after the last run's
  for (int y = 0; y < SkyCover::kRows; ++y) {
    if (skyCover_.count(y) == 0) continue;
    const int first = y * SkyCover::kColumns + skyCover_.first(y);
    // Rows that meet in the grid's order are one run: the whole sky is one.
    if (first == end) {
      counts[runs - 1] += skyCover_.count(y) * 6;
    } else {
      counts[runs] = skyCover_.count(y) * 6;
      starts[runs++] = reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * 6 * sizeof(uint16_t));
    }
    end = first + skyCover_.count(y);
  }
  if (runs == 0) return;
  const int kind = (SunNearView(rot.Inverse() * look.sunDirection, tanX, tanY) ? 2 : 0) | (look.cloudCover > 0 ? 1 : 0);
  const SkyUniforms& u = su_[kind];
  glUseProgram(skyProgram_[kind].id());
  Uniform3(u.forward, forward);
  Uniform3(u.right, right);
  Uniform3(u.up, up);
  Uniform3(u.sunDir, look.sunDirection);
  Uniform3(u.sunColor, Linear(look.sunColor, look.sunColor.a));
  Uniform3(u.skyTop, Linear(look.skyTop));
  Uniform3(u.horizon, Linear(look.skyHorizon));
  Uniform3(u.ground, Linear(look.ground));
  glUniform1f(u.clouds, look.cloudCover);
  glUniform1f(u.time, static_cast<float>(std::fmod(Time::time(), 10000.0)));
  glUniform1i(u.noise, 2);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  glMultiDrawElements(GL_TRIANGLES, counts, GL_UNSIGNED_SHORT, starts, runs);
  glDepthMask(GL_TRUE);
}

float Renderer::WorldScale() const {
  // The player's resolution scale on top of the preset's own.
  const float player = PlayerSettings::Current().display.resolutionScale;
  return std::clamp(quality_.renderScale * (std::isfinite(player) ? std::clamp(player, 0.5f, 1.0f) : 1.0f), 0.25f, 1.0f);
}

bool Renderer::PrepareTarget(int w, int h, bool keeps) {
  const float scale = WorldScale();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  if (softwareRaster_) maxSamples = 0;
  // A multisampled picture is resolved at its own size: a smaller one is smoothed instead.
  const bool multisample = quality_.msaaSamples > 1 && maxSamples >= 2 && scale >= 1;
  const int samples = multisample ? std::min(quality_.msaaSamples, maxSamples) : 0;
  // Asked for multisampling a graphics card lacks: the smoothing pass instead. On a software
  // rasteriser that pass costs a third of a frame, more than drawing every pixel: the picture
  // is left as drawn.
  const bool fxaa = samples == 0 && (quality_.fxaa || (quality_.msaaSamples > 1 && !softwareRaster_));
  const int tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
  const int th = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
  if (samples == 0 && !fxaa && tw == w && th == h && !keeps) {
    ReleaseTarget();
    return false;
  }
  if (target_.fbo && target_.width == tw && target_.height == th && target_.samples == samples && target_.fxaa == fxaa)
    return true;
  ReleaseTarget();
  target_ = {};
  target_.width = tw, target_.height = th, target_.samples = samples, target_.fxaa = fxaa;
  w = tw, h = th;
  glGenFramebuffers(1, &target_.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
  glGenRenderbuffers(1, &target_.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
  if (samples) {
    glGenRenderbuffers(1, &target_.color);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target_.color);
    glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  } else {
    glGenTextures(1, &target_.resolveTexture);
    glBindTexture(GL_TEXTURE_2D, target_.resolveTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.resolveTexture, 0);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target_.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) {
    Log::WarnOnce("renderer:target", "renderer: no offscreen picture for anti-aliasing; drawing without it");
    ReleaseTarget();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return false;
  // The parts of the screen no camera covers stay the flat sky colour.
  glBindFramebuffer(GL_FRAMEBUFFER, target_.fbo);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void Renderer::FinishTarget(int w, int h, PixelRect cover) {
  // Around the cover in up to four strips, each through the scissor; the whole screen without one.
  auto around = [&](auto&& draw) {
    if (cover.empty()) {
      glDisable(GL_SCISSOR_TEST);
      draw();
      return;
    }
    glEnable(GL_SCISSOR_TEST);
    const PixelRect strips[4] = {{0, 0, w, cover.y0}, {0, cover.y1, w, h}, {0, cover.y0, cover.x0, cover.y1},
                                 {cover.x1, cover.y0, w, cover.y1}};
    for (const PixelRect& s : strips)
      if (!s.empty()) glScissor(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0), draw();
    glDisable(GL_SCISSOR_TEST);
  };
  // A multisampled picture is resolved by the copy; a smaller plain one is stretched by its
  // nearest pixels (a filtered read of every screen pixel costs a software rasteriser a fifth
  // of a low-quality frame).
  if (target_.samples || !target_.fxaa) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    around([&] { glBlitFramebuffer(0, 0, target_.width, target_.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST); });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  // The smoothing pass stretches a smaller picture over the screen as it goes.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(fxaaProgram_.id());
  glUniform1i(fxaaSource_, 0);
  glUniform2f(fxaaTexel_, 1.0f / static_cast<float>(target_.width), 1.0f / static_cast<float>(target_.height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_.resolveTexture);
  glBindVertexArray(emptyVao_);
  around([] { glDrawArrays(GL_TRIANGLES, 0, 3); });
}

// Resetting the struct clears the names, so a second call deletes nothing and PrepareTarget sees
// that no target exists.
void Renderer::ReleaseTarget() {
  if (target_.fbo) glDeleteFramebuffers(1, &target_.fbo);
  if (target_.color) glDeleteRenderbuffers(1, &target_.color);
  if (target_.depth) glDeleteRenderbuffers(1, &target_.depth);
  if (target_.resolveTexture) glDeleteTextures(1, &target_.resolveTexture);
  target_ = {};
}

void Renderer::DrawUi(int screenW, int screenH) {
  if (ui_.empty()) return;
  glViewport(0, 0, screenW, screenH);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  const Matrix4 projection = Matrix4::Ortho(static_cast<float>(screenW), static_cast<float>(screenH));
  for (int v = 0; v < kUiKinds; ++v) {
    glUseProgram(uiProgram_[v].id());
    glUniformMatrix4fv(uu_[v].projection, 1, GL_FALSE, projection.m);
    glUniform1i(uu_[v].atlas, 0);
    glUniform1i(uu_[v].sprites, 3);
  }
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, sprites_.texture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_.size() * sizeof(UiVertex)), ui_.data(), GL_STREAM_DRAW);
  // In drawing order, runs of triangles of one kind (text, pictures, flat fills), each in its
  // own program. Opaque fills are not blended: a software rasteriser then writes their pixels
  // without reading those under them, a full-screen backdrop at two fifths less.
  size_t runStart = 0;
  int runKind = -1, bound = -1;
  bool runSolid = false, blending = true;
  auto flush = [&](size_t end) {
    if (end <= runStart) return;
    if (runKind != bound) glUseProgram(uiProgram_[runKind].id()), bound = runKind;
    if (runSolid == blending) runSolid ? glDisable(GL_BLEND) : glEnable(GL_BLEND), blending = !runSolid;
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runStart), static_cast<GLsizei>(end - runStart));
  };
  for (size_t t = 0; t + 2 < ui_.size(); t += 3) {
    const int kind = static_cast<int>(KindOf(ui_[t]));
    const bool solid = OpaqueFill(ui_[t]) && OpaqueFill(ui_[t + 1]) && OpaqueFill(ui_[t + 2]);
    if (kind != runKind || solid != runSolid) {
      flush(t);
      runStart = t;
      runKind = kind;
      runSolid = solid;
    }
  }
  flush(ui_.size());
  if (!blending) glEnable(GL_BLEND);
}

// Copies the window's back buffer as RGBA bytes, bottom row first. It has to run after the frame
// is drawn and before the buffers are swapped, since the back buffer's content is undefined after
// a swap.
void Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = Screen::width();
  height = Screen::height();
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

bool Renderer::SavePng(const std::string& path, std::string& error) const {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ReadPixels(rgba, w, h);
  // PNG rows run from the top.
  const size_t stride = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> flipped(rgba.size());
  // With three rows, output row 0 takes source row 2, row 1 stays and row 2 takes row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(rgba.data() + static_cast<size_t>(h - 1 - y) * stride, stride, flipped.data() + static_cast<size_t>(y) * stride);
  // The writer returns 0 on failure; only then is error filled.
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(stride))) {
    error = path + ": the picture could not be written";
    return false;
  }
  return true;
}
