#include "platform/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace {
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormal;
out vec3 vNormal;
void main() {
  gl_Position = uMvp * vec4(aPosition, 1.0);
  vNormal = uNormal * aNormal;
})";
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLight;
uniform float uLit;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), uLight), 0.0);
  float shade = mix(1.0, 0.35 + 0.65 * diffuse, uLit);
  fragColor = vec4(uColor.rgb * shade, uColor.a);
})";
// One square per particle, turned to face the camera; its corner comes from the vertex number.
const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
  vCorner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - vec2(0.5);
  vec3 p = aPosition + (uRight * vCorner.x + uUp * vCorner.y) * aSize;
  gl_Position = uViewProjection * vec4(p, 1.0);
  vColor = aColor;
})";
const char* kPointFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
  if (dot(vCorner, vCorner) > 0.25) discard;
  fragColor = vColor;
})";
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
})";
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); })";

// From above, a little from the right and from behind the usual camera.
const Vector3 kLight = Vector3{0.3f, 1.0f, -0.5f}.Normalized();

constexpr int kMaxBurst = 10000;
constexpr int kMaxLiveCycles = 64;
constexpr size_t kMaxParticles = 200000;

// Normals go through the inverse transpose of the model's 3×3 part: the cofactors, with the
// sign of the determinant so a mirrored object keeps its outside (length is normalised later).
void NormalMatrix(const Matrix4& m, float out[9]) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  float cof[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  const float sign = det < 0 ? -1.0f : 1.0f;
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * sign;
}

// A repeatable pseudo-random number in [0, 1) for particle `i` of cycle `k` of an effect.
float Hash01(uint64_t a, uint64_t b, uint64_t c) {
  uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull ^ c * 0x94D049BB133111EBull;
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

Vector3 Translation(const Matrix4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }

template <typename T>
void AttribFloats(GLuint index, int count, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(T), reinterpret_cast<const void*>(offset));
}
}  // namespace

Renderer::Renderer() {
  if (!meshProgram_.Build(kMeshVertex, kMeshFragment, error_) || !pointProgram_.Build(kPointVertex, kPointFragment, error_) ||
      !uiProgram_.Build(kUiVertex, kUiFragment, error_)) {
    error_ = "renderer: " + error_;
    Log::Warn(error_);
    return;
  }
  meshMvp_ = meshProgram_.Uniform("uMvp");
  meshNormal_ = meshProgram_.Uniform("uNormal");
  meshColor_ = meshProgram_.Uniform("uColor");
  meshLight_ = meshProgram_.Uniform("uLight");
  meshLit_ = meshProgram_.Uniform("uLit");
  pointVp_ = pointProgram_.Uniform("uViewProjection");
  pointRight_ = pointProgram_.Uniform("uRight");
  pointUp_ = pointProgram_.Uniform("uUp");
  uiProjection_ = uiProgram_.Uniform("uProjection");
  uiAtlas_ = uiProgram_.Uniform("uAtlas");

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
  std::vector<uint8_t> solid;
  if (!font_.baked()) solid.assign(static_cast<size_t>(FontAtlas::kSize) * FontAtlas::kSize, 255);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               font_.baked() ? font_.pixels().data() : solid.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ready_ = true;
}

Renderer::~Renderer() {
  glDeleteVertexArrays(1, &pointVao_);
  glDeleteBuffers(1, &pointVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteTextures(1, &atlasTexture_);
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
      if (r->enabled)
        (r->color.a < 1 ? transparent_ : opaque_).push_back({&meshes_.Get(*r), world, r->color, true, 0, go->layer});
    } else if (&type == &TypeOf<SpriteRenderer>()) {
      const auto* s = static_cast<const SpriteRenderer*>(c.get());
      if (s->enabled)
        (s->color.a < 1 ? transparent_ : opaque_).push_back({&meshes_.Quad(), world, s->color, false, 0, go->layer});
    } else if (&type == &TypeOf<ParticleSystem>()) {
      const auto* p = static_cast<const ParticleSystem*>(c.get());
      if (p->isActiveAndEnabled() && p->isPlaying()) AddParticles(*p, world);
    } else if (&type == &TypeOf<Camera>()) {
      auto* cam = static_cast<Camera*>(c.get());
      if (cam->isActiveAndEnabled()) cameras_.push_back({cam, static_cast<int>(cameras_.size())});
    } else if (&type == &TypeOf<Canvas>()) {
      auto* canvas = static_cast<Canvas*>(c.get());
      if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvases_.push_back({t, world});
    }
  }
  for (Transform* child : t->children()) Collect(child, world);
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
  }
  const int count = std::clamp(ps.burstCount, 0, kMaxBurst);
  const Vector3 origin = Translation(world);
  const uint64_t id = static_cast<uint64_t>(ps.GetInstanceID());
  for (long long k = first; k <= last; ++k) {
    const double age = since - static_cast<double>(k) * cycle;
    if (age < 0 || age >= life) continue;
    const float fade = static_cast<float>(1 - age / life);
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
      const uint64_t key = static_cast<uint64_t>(k) * 0x10000ull + static_cast<uint64_t>(i);
      const float z = 2 * Hash01(id, key, 1) - 1, a = 2 * Mathf::PI * Hash01(id, key, 2);
      const float r = std::sqrt(std::max(0.0f, 1 - z * z));
      const float speed = ps.startSpeed * (0.5f + 0.5f * Hash01(id, key, 3));
      const Vector3 dir{r * std::cos(a), z, r * std::sin(a)};
      Color c = ps.startColor;
      c.a *= fade;
      particles_.push_back({origin + dir * (speed * static_cast<float>(age)), c, ps.startSize});
    }
  }
}

void Renderer::Run(FramePhase) {
  opaque_.clear();
  transparent_.clear();
  cameras_.clear();
  canvases_.clear();
  particles_.clear();
  ui_.clear();
  stats_ = {};
  if (!ready_) return;
  meshes_.Prune();
  if (Scene* scene = Scene::Current())
    for (Transform* root : scene->roots()) Collect(root, Matrix4{});
  std::sort(cameras_.begin(), cameras_.end(), [](const CameraItem& a, const CameraItem& b) {
    return a.camera->depth < b.camera->depth || (a.camera->depth == b.camera->depth && a.order < b.order);
  });

  const int w = Screen::width(), h = Screen::height();
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, w, h);
  glClearColor(kSky.r, kSky.g, kSky.b, kSky.a);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);  // planes and sprites are seen from both sides
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (!particles_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, pointVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(ParticleVertex)),
                 particles_.data(), GL_STREAM_DRAW);
  }
  for (const CameraItem& c : cameras_) DrawCamera(*c.camera, w, h);
  DrawUi(w, h);
  glBindVertexArray(0);
  stats_.cameras = static_cast<int>(cameras_.size());
  stats_.meshes = static_cast<int>(opaque_.size() + transparent_.size());
  stats_.particles = static_cast<int>(particles_.size());
  stats_.uiVertices = static_cast<int>(ui_.size());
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
  glViewport(static_cast<int>(std::lround(vx)), static_cast<int>(std::lround(vy)), static_cast<int>(std::lround(vw)),
             static_cast<int>(std::lround(vh)));
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float nearZ = std::isfinite(camera.nearClipPlane) && camera.nearClipPlane > 0 ? camera.nearClipPlane : 0.3f;
  const float farZ = std::isfinite(camera.farClipPlane) && camera.farClipPlane > nearZ ? camera.farClipPlane : nearZ + 1000;
  const Transform* ct = camera.transform();
  const Vector3 eye = ct->position();
  const Quaternion rot = ct->rotation();
  const Matrix4 viewProjection =
      Matrix4::Perspective(camera.clampedFieldOfView(), camera.aspect(), nearZ, farZ) * Matrix4::View(eye, rot);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glUseProgram(meshProgram_.id());
  glUniform3f(meshLight_, kLight.x, kLight.y, kLight.z);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawItems(opaque_, viewProjection, camera);
  if (!transparent_.empty()) {
    const Vector3 forward = rot * Vector3::Forward();
    for (DrawItem& d : transparent_) d.depth = Vector3::Dot(Translation(d.world) - eye, forward);
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawItems(transparent_, viewProjection, camera);
  }
  if (!particles_.empty()) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(pointProgram_.id());
    glUniformMatrix4fv(pointVp_, 1, GL_FALSE, viewProjection.m);
    const Vector3 right = rot * Vector3::Right(), up = rot * Vector3::Up();
    glUniform3f(pointRight_, right.x, right.y, right.z);
    glUniform3f(pointUp_, up.x, up.y, up.z);
    glBindVertexArray(pointVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawItems(std::vector<DrawItem>& items, const Matrix4& viewProjection, const Camera& camera) {
  float normal[9];
  for (const DrawItem& d : items) {
    if (!camera.Draws(d.layer)) continue;
    const Matrix4 mvp = viewProjection * d.world;
    NormalMatrix(d.world, normal);
    glUniformMatrix4fv(meshMvp_, 1, GL_FALSE, mvp.m);
    glUniformMatrix3fv(meshNormal_, 1, GL_FALSE, normal);
    glUniform4f(meshColor_, d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform1f(meshLit_, d.lit ? 1.0f : 0.0f);
    d.mesh->Draw();
  }
}

void Renderer::DrawUi(int screenW, int screenH) {
  for (const CanvasItem& c : canvases_) painter_.PaintCanvas(c.transform, c.world, ui_);
  if (ui_.empty()) return;
  glViewport(0, 0, screenW, screenH);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glUseProgram(uiProgram_.id());
  const Matrix4 projection = Matrix4::Ortho(static_cast<float>(screenW), static_cast<float>(screenH));
  glUniformMatrix4fv(uiProjection_, 1, GL_FALSE, projection.m);
  glUniform1i(uiAtlas_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_.size() * sizeof(UiVertex)), ui_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ui_.size()));
}

void Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = Screen::width();
  height = Screen::height();
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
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
  for (int y = 0; y < h; ++y)
    std::copy_n(rgba.data() + static_cast<size_t>(h - 1 - y) * stride, stride, flipped.data() + static_cast<size_t>(y) * stride);
  if (!stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(stride))) {
    error = path + ": the picture could not be written";
    return false;
  }
  return true;
}
