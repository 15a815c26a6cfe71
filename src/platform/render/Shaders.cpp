/*
 * Holds the GLSL text for each drawing pass: lit meshes, depth only, sky, particles, screen
 * overlay and edge smoothing. The mesh, sky and overlay sources carry no #version line and test
 * macros such as SURFACE, FACETED, SHADOWS, SUN, CLOUDS and SPRITES, so the version and those
 * definitions must be put in front before compiling; the others are complete as they stand. The
 * two stages of a program need the same definitions, because these decide which values pass
 * between them. Mesh and sky colours stay linear until the fragment stage writes their square
 * root. kScreenVertex hands kFxaaFragment its position through vNdc.
 */
#include "platform/render/Shaders.h"

// The sky's colour in a direction: shared by the dome and the haze so that distant things
// fade into exactly the sky behind them. Colours are linear light. The sun adds a wide haze
// (its cosine to the 10th) and a tight halo (to the 256th), powers by squaring.
#define SKY_COLOR                                                                              \
  "uniform vec3 uSunDir;\n"                                                                  \
  "uniform vec3 uSunColor;\n"                                                                \
  "uniform vec3 uSkyTop;\n"                                                                  \
  "uniform vec3 uHorizon;\n"                                                                 \
  "uniform vec3 uGround;\n"                                                                  \
  "vec3 SkyGradient(vec3 d) {\n"                                                             \
  "  return d.y >= 0.0 ? mix(uHorizon, uSkyTop, sqrt(d.y))\n"                                \
  "                    : mix(uHorizon, uGround, clamp(-d.y * 5.0, 0.0, 1.0));\n"             \
  "}\n"                                                                                      \
  "float SunHalo(float s) {\n"                                                               \
  "  float s2 = s * s, s8 = s2 * s2 * s2 * s2, s64 = s8 * s8 * s8 * s8 * s8 * s8 * s8 * s8;\n" \
  "  return s64 * s64 * s64 * s64 * 0.25;\n"                                                 \
  "}\n"                                                                                      \
  "float SunHaze(float s) {\n"                                                               \
  "  float s2 = s * s, s8 = s2 * s2 * s2 * s2;\n"                                            \
  "  return s8 * s2 * 0.06;\n"                                                               \
  "}\n"                                                                                      \
  "vec3 SkyColor(vec3 d) {\n"                                                                \
  "  float s = max(dot(d, uSunDir), 0.0);\n"                                                 \
  "  return SkyGradient(d) + uSunColor * (SunHaze(s) + SunHalo(s));\n"                       \
  "}\n"

namespace shaders {
// Water needs FACETED 0, as its ripples bend vNormal. The cofactors keep normals upright under
// uneven scale: stretched by (2,1,1), a normal along (1,1,0) turns to (1,2,0), still square to the
// stretched surface. A vertex alpha of 0 keeps its own colour and 1 takes the full tint; squaring
// makes it linear, so 0.5 becomes 0.25. Halfway to a flash's reach, fall is 0.75 and its light is
// scaled by 0.5625. Looking down, back.y is held at 0, so low ground hazes to the horizon's
// colour, not uGround. With a density of 0.002, fog at 500 units is about 0.63.
const char* const kMeshVertex = SKY_COLOR R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aUv;
uniform mat4 uViewProjection;
uniform mat4 uShadowVp;
uniform vec3 uEye;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uFogDensity;
uniform sampler2D uNoise;
// The flashes of explosions lighting this view, as many as uFlashCount: where each is (xyz)
// with one over its reach squared (w), and its light now (rgb, linear) with its radius (a).
uniform int uFlashCount;
uniform vec4 uFlashPlace[FLASH_LIGHTS];
uniform vec4 uFlashColor[FLASH_LIGHTS];
// Few values handed on: the rasteriser sets up and blends each one for every triangle and
// pixel. The light but the sun's, the sun's light and the haze are summed here as far as they
// can be, so a pixel adds the sun's (times its shadow) to what is already lit and hazed.
// Flat faces (FACETED: a faceted model, a picture) take their sun's cosine from here too,
// exactly what a pixel would find; curved ones turn it towards the sun per pixel.
out vec4 vLit;      // the albedo lit by all but the sun, hazed away, plus the haze (rgb, linear); alpha
out vec4 vSun;      // the albedo lit by the sun, hazed away (rgb; FACETED: times the cosine, a)
#if FACETED == 0
out vec3 vNormal;
#endif
#if SURFACE == 2 || SURFACE == 3
out vec3 vHaze;     // kept apart: water and pictures change what lies under it
#endif
#if SHADOWS == 1
out vec3 vShadow;
#endif
#if SURFACE == 1
out vec3 vGrain;    // the grain's lattice cells (xy) and how strong it is from here (z)
#elif SURFACE == 2
out vec3 vWorld;
out float vClear;   // the share of the surface's own colour left by the haze
#elif SURFACE == 3
out vec2 vUv;
#endif

#if SURFACE == 1
// Grass, dirt, rock, sand and snow by height and slope, broken up by the noise texture;
// smooth at this scale, so it is worked out per vertex and a fine grain is added per pixel.
vec3 TerrainAlbedo(vec3 p, vec3 n) {
  float slope = 1.0 - n.y;
  vec4 big = textureLod(uNoise, p.xz * 0.0071, 0.0);
  vec4 mid = textureLod(uNoise, p.xz * 0.043, 0.0);
  vec3 grass = mix(vec3(0.10, 0.21, 0.04), vec3(0.19, 0.28, 0.05), big.r);
  grass = mix(grass, vec3(0.14, 0.18, 0.045), mid.g * 0.5);
  vec3 dirt = mix(vec3(0.20, 0.13, 0.07), vec3(0.28, 0.20, 0.11), mid.r);
  vec3 rock = mix(vec3(0.20, 0.19, 0.18), vec3(0.36, 0.34, 0.31), mid.b);
  vec3 sand = vec3(0.40, 0.34, 0.22);
  vec3 snow = vec3(0.85, 0.88, 0.92);
  vec3 c = mix(grass, dirt, smoothstep(0.62, 0.78, big.b) * 0.8);
  c = mix(c, dirt, smoothstep(0.10, 0.20, slope));
  c = mix(c, rock, smoothstep(0.22, 0.34, slope + (mid.g - 0.5) * 0.12));
  c = mix(c, sand, 1.0 - smoothstep(-3.4, -2.0, p.y + (big.g - 0.5) * 1.0));
  float snowLine = 70.0 + big.r * 20.0;
  return mix(c, snow, smoothstep(snowLine, snowLine + 6.0, p.y) * (1.0 - smoothstep(0.35, 0.55, slope)));
}
#endif

void main() {
  mat4 m = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 w = m * vec4(aPosition, 1.0);
  // Normals by the cofactors of the model's 3x3 part, signed so a mirror keeps its outside.
  mat3 a = mat3(m);
  mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
  vec3 n = normalize(cof * aNormal * sign(dot(a[0], cof[0])));
#if FACETED == 0
  vNormal = n;
#endif
  vec3 c = aColor.rgb * mix(vec3(1.0), aTint.rgb, aColor.a);
  vec3 albedo = c * c;
#if SURFACE == 1
  albedo *= TerrainAlbedo(w.xyz, n);
#endif
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  // Per vertex: a flash lights metres around it, so a smooth falloff over the terrain's
  // vertices still reads as a pool of light; it is seldom on, and then brief. A ball of light,
  // it reaches a little round what is turned from it (the ground it sits low over, most of all).
  for (int i = 0; i < uFlashCount; ++i) {
    vec3 d = uFlashPlace[i].xyz - w.xyz;
    float dd = dot(d, d), inv = inversesqrt(max(dd, 1e-4));
    float fall = max(1.0 - dd * uFlashPlace[i].w, 0.0);
    float wrap = uFlashColor[i].a * inv;
    float facing = max(dot(n, d) * inv + wrap, 0.0) / (1.0 + wrap);
    light += uFlashColor[i].rgb * (fall * fall * facing);
  }
  vec3 toEye = uEye - w.xyz;
  float dist = length(toEye);
  vec3 back = -toEye / max(dist, 1e-4);
  back.y = max(back.y, 0.0);
  float haze = dist * uFogDensity;
  float fog = 1.0 - exp(-haze * haze);
  vec3 sky = SkyColor(normalize(back)) * fog;
  // Lit by aParams.x (unlit shows its albedo), glowing by aParams.y, then hazed:
  // albedo × (ambient and flashes + sun × share) + haze. Water hazes after its mirroring.
  float keep = 1.0;
#if SURFACE != 2
  keep = 1.0 - fog;
#endif
  vLit = vec4(albedo * (mix(vec3(1.0), light, aParams.x) + aParams.y) * keep, aTint.a);
  vSun = vec4(albedo * uSunColor * (aParams.x * keep), max(dot(n, uSunDir), 0.0));
#if FACETED == 1
  vSun.rgb *= vSun.a;
#endif
#if SURFACE == 2 || SURFACE == 3
  vHaze = sky;
#else
  vLit.rgb += sky;
#endif
#if SURFACE == 1
  // Cells of 8.5 cm, faded out by 32 m, where a cell is down to a pixel or two and would
  // glitter. The grain scales the haze too, by then too faint to tell.
  vGrain = vec3(w.xz * 11.8, 0.45 * clamp(1.6 - dist * 0.05, 0.0, 1.0));
#elif SURFACE == 2
  vWorld = w.xyz;
  vClear = 1.0 - fog;
#elif SURFACE == 3
  vUv = vec2(mix(aUv.x, aUv.z, aPosition.x + 0.5), mix(aUv.w, aUv.y, aPosition.y + 0.5));
#endif
#if SHADOWS == 1
  vec4 sp = uShadowVp * w;
  vShadow = sp.xyz / sp.w * 0.5 + 0.5;
#endif
  gl_Position = uViewProjection * w;
})";

// Per pixel only what changes fast: the sun on a curved surface, its shadow, grain and
// pictures. Light is mixed in linear light (squared colours) and written back as its square root.
const char* const kMeshFragment = SKY_COLOR R"(
in vec4 vLit;
in vec4 vSun;
#if FACETED == 0
in vec3 vNormal;
#endif
#if SURFACE == 2 || SURFACE == 3
in vec3 vHaze;
#endif
#if SHADOWS == 1
in vec3 vShadow;
#endif
#if SURFACE == 1
in vec3 vGrain;
#elif SURFACE == 2
in vec3 vWorld;
in float vClear;
#elif SURFACE == 3
in vec2 vUv;
#endif
uniform vec3 uEye;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uNoise;
uniform sampler2D uAtlas;
out vec4 fragColor;

#if SURFACE == 1
// The ground's fine grain: value noise over the same lattice hash as the land's, worked out
// here because a software rasteriser pays more for a filtered texture read than for these sums.
float Lattice(uvec2 c) {
  uint h = c.x * 374761393u + c.y * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFFu) * (1.0 / 65535.0);
}
float Grain(vec2 g) {
  vec2 i = floor(g), f = g - i;
  f = f * f * (3.0 - 2.0 * f);
  uvec2 c = uvec2(ivec2(i));
  return mix(mix(Lattice(c), Lattice(c + uvec2(1u, 0u)), f.x), mix(Lattice(c + uvec2(0u, 1u)), Lattice(c + uvec2(1u)), f.x), f.y);
}
#endif

float Shadow(float ndl) {
#if SHADOWS == 0
  return 1.0;
#else
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One filtered comparison: the hardware blends the four nearest texels.
  float s = texture(uShadowMap, vec3(p.xy, p.z - 0.0008 - 0.0015 * (1.0 - ndl)));
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, s, clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0));
#endif
}

void main() {
  // No discard here: it would stop the rasteriser skipping hidden pixels before shading.
  // Pictures are blended, so their clear parts leave nothing.
#if FACETED == 1
  float ndl = vSun.a;
  float lit = ndl > 0.0 ? Shadow(ndl) : 0.0;  // the cosine is in vSun already
#else
  float ndl = max(dot(normalize(vNormal), uSunDir), 0.0);
  float lit = ndl > 0.0 ? ndl * Shadow(ndl) : 0.0;
#endif
  vec3 color = vLit.rgb + vSun.rgb * lit;
  float alpha = vLit.a;
#if SURFACE == 1
  color *= 1.025 + vGrain.z * (Grain(vGrain.xy) - 0.5);
#elif SURFACE == 2
  {  // water: the sky mirrored more at grazing angles, and the sun's glint
    vec3 v = normalize(uEye - vWorld);
    vec3 ripple = texture(uNoise, vWorld.xz * 0.05).rgb - 0.5;
    vec3 wn = normalize(vNormal + vec3(ripple.x, 0.0, ripple.y) * 0.15);
    float f = 1.0 - max(dot(wn, v), 0.0), f2 = f * f;
    float fresnel = 0.04 + 0.96 * f2 * f2 * f;
    // The mirrored sky without its sun: the glint below is the sun's own mirror image. Powers
    // by squaring: a software rasteriser works pow() out the long way for every pixel.
    vec3 r = reflect(-v, wn);
    color = mix(color, mix(uHorizon, uSkyTop, sqrt(max(r.y, 0.0))), fresnel);
    float g = max(dot(r, uSunDir), 0.0);
    g *= g; g *= g; g *= g; g *= g; g *= g; g *= g; g *= g;  // to the 128th: a tight glint
    color += uSunColor * (g * 0.6 * lit);
    alpha = mix(alpha, 1.0, fresnel);
    color = color * vClear + vHaze;
  }
#elif SURFACE == 3
  vec4 t = texture(uAtlas, vUv);
  color = color * (t.rgb * t.rgb) + vHaze;
  alpha *= t.a;
#endif
  fragColor = vec4(sqrt(max(color, vec3(0.0))), alpha);
})";

// Attribute locations 0 and 3 to 6 match kMeshVertex, so the same vertex and instance layout can
// feed both programs; renumber them together or not at all. The four model attributes are matrix
// columns, the last holding the translation: a point (1,2,3) under a plain move of (10,0,0) lands
// at (11,2,3) before uViewProjection applies. For a shadow map, that matrix must be the one
// kMeshVertex gets as uShadowVp, or lookups land on the wrong texels. The products are grouped
// differently from kMeshVertex's, so depths from the two may differ in their last bits and should
// not be compared for equality.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); })";
const char* const kDepthFragment = R"(#version 330 core
void main() {})";

// One triangle over the whole viewport, at the far plane.
const char* const kScreenVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vNdc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
})";

// The sky at the far plane, over a grid of SKY_COLUMNS × SKY_ROWS cells across the view: the
// vertex number is a corner of the grid, row by row. Its smooth colour is worked out at the grid's corners
// and blended: a software rasteriser pays for every sum it does per pixel. Per pixel are only
// the sun's disc and tight halo, while the sun is near the view (SUN 1), and the clouds'
// picture (CLOUDS 1).
const char* const kSkyVertex = SKY_COLOR R"(
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uTime;
out vec3 vColor;
#if SUN == 1
out vec3 vDir;
#endif
#if CLOUDS == 1
out vec2 vCloudUv;
out float vCloudFade;
out vec3 vCloudLit;
out vec3 vCloudSun;
#endif
void main() {
  ivec2 at = ivec2(gl_VertexID % (SKY_COLUMNS + 1), gl_VertexID / (SKY_COLUMNS + 1));
  vec2 ndc = vec2(at) / vec2(SKY_COLUMNS, SKY_ROWS) * 2.0 - 1.0;
  vec3 d = normalize(uForward + uRight * ndc.x + uUp * ndc.y);
  float s = max(dot(d, uSunDir), 0.0);
  vColor = SkyGradient(d) + uSunColor * SunHaze(s);
#if SUN == 1
  vDir = d;
#endif
#if CLOUDS == 1
  // A flat deck overhead, seen thinner toward the horizon; below it the lookup stays smooth.
  vCloudUv = d.xz / (max(d.y, 0.0) + 0.12) * 0.09 + vec2(uTime * 0.0011, uTime * 0.0005);
  vCloudFade = smoothstep(0.0, 0.18, d.y);
  vCloudLit = mix(uHorizon, vec3(1.0), 0.55);
  vCloudSun = uSunColor * 0.04 * s;
#endif
  gl_Position = vec4(ndc, 1.0, 1.0);
})";

// SunHaze is already in vColor from the vertex stage, so only SunHalo is added; calling SkyColor
// here would count the haze twice. vDir is normalised again because blending between grid corners
// shortens it, and the 256th power would magnify that loss. The disc starts about 1.7 degrees from
// the sun's centre and is full by about 1.4. Clouds come after it so that they can cover it,
// though at most by 0.92. With uClouds at 0.4, noise below 0.6 leaves clear sky and 0.88 gives
// full cover. The root has no clamp before it, so the colours handed in must not be negative.
const char* const kSkyFragment = SKY_COLOR R"(
in vec3 vColor;
#if SUN == 1
in vec3 vDir;
#endif
#if CLOUDS == 1
in vec2 vCloudUv;
in float vCloudFade;
in vec3 vCloudLit;
in vec3 vCloudSun;
uniform float uClouds;
uniform sampler2D uNoise;
#endif
out vec4 fragColor;
void main() {
  vec3 c = vColor;
#if SUN == 1
  float s = max(dot(normalize(vDir), uSunDir), 0.0);
  c += uSunColor * SunHalo(s);
  c = mix(c, uSunColor * 1.2 + vec3(0.5), smoothstep(0.99955, 0.9997, s));
#endif
#if CLOUDS == 1
  vec4 n = texture(uNoise, vCloudUv);
  float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.28, n.r) * vCloudFade;
  c = mix(c, vCloudLit * (0.72 + 0.28 * n.b) + vCloudSun, cover * 0.92);
#endif
  fragColor = vec4(sqrt(c), 1.0);
})";

// One soft round spot per particle, turned to face the camera; its corner comes from the
// vertex number. Colours come premultiplied by their alpha.
const char* const kPointVertex = R"(#version 330 core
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
// The corners lie at plus and minus 0.5, so d, a squared distance, reaches 0.25 on the circle that
// touches the square's sides. Both falloffs are zero there, so the discard cuts no visible edge.
// Halfway to the rim d is 0.0625: an adding spot has 0.5625 of its colour left, while a covering
// one is still whole and only begins to fade at 0.12. The factor scales colour and alpha together,
// which keeps the result premultiplied, so blending must add the source unscaled. Colours are
// written without a square root and so must arrive already encoded for display.
const char* const kPointFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
  float d = dot(vCorner, vCorner);
  if (d > 0.25) discard;
  // Premultiplied. One that adds light (alpha 0) is hottest at its heart and fades out to
  // its rim; one that covers is an even spot with a soft edge.
  float glow = 1.0 - 4.0 * d;
  fragColor = vColor * (vColor.a > 0.0 ? 1.0 - smoothstep(0.12, 0.25, d) : glow * glow);
})";

// Texture coordinates from 2 up select the sprite atlas (less 2), below it the font atlas,
// whose red channel is coverage. One variant per atlas (SPRITES 1 or 0): the rasteriser
// would fetch from both for every pixel if one program chose between them.
const char* const kUiVertex = R"(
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
// SPRITES takes three values, and each program can draw only its own kind of vertices, so the
// overlay has to be split into runs wherever the kind changes. A picture's u of 2.25 reads the
// sprite atlas at 0.25; the same coordinate in the text program would fall outside the font atlas.
// Text keeps its colour whole and puts coverage in alpha alone, so it needs blending that
// multiplies by source alpha, unlike the premultiplied output of kPointFragment. Flat fills read
// no texture and ignore vUv. Nothing is squared or rooted here: overlay colours and pictures are
// mixed and written as they are stored, whereas kMeshFragment squares its pictures first.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() {
#if SPRITES == 1
  fragColor = vColor * texture(uSprites, vUv - vec2(2.0, 0.0));
#elif SPRITES == 2
  fragColor = vColor;  // a flat fill
#else
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
#endif
})";

// A small edge-smoothing pass along the local gradient of brightness: the four diagonal
// neighbours tell the edge's direction, two filtered reads along it blend across the edge.
// Neighbours are read whole texels from the nearest one (the cheapest read there is).
const char* const kFxaaFragment = R"(#version 330 core
in vec2 vNdc;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  ivec2 at = ivec2(uv / uTexel);
  ivec2 top = textureSize(uSource, 0) - 1;
  vec3 m = texelFetch(uSource, at, 0).rgb;
  float lnw = Luma(texelFetch(uSource, clamp(at + ivec2(-1, -1), ivec2(0), top), 0).rgb);
  float lne = Luma(texelFetch(uSource, clamp(at + ivec2(1, -1), ivec2(0), top), 0).rgb);
  float lsw = Luma(texelFetch(uSource, clamp(at + ivec2(-1, 1), ivec2(0), top), 0).rgb);
  float lse = Luma(texelFetch(uSource, clamp(at + ivec2(1, 1), ivec2(0), top), 0).rgb);
  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec2 centre = (vec2(at) + 0.5) * uTexel;
  vec3 a = 0.5 * (texture(uSource, centre + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uSource, centre + dir * (2.0 / 3.0 - 0.5)).rgb);
  fragColor = vec4(a, 1.0);
})";
}  // namespace shaders
