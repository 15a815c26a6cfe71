#pragma once
// The renderer's GLSL 3.30 programs. The mesh program comes in variants, one per surface
// (SURFACE 0 plain, 1 terrain, 2 water, 3 picture), each prefixed by its own #version and
// #define: a branch the rasteriser does not need costs it as much as one it takes. SHADOWS 1
// reads the shadow map, 0 has none. It also needs FLASH_LIGHTS defined, the most flashes of
// light it is lit by.
namespace shaders {
extern const char* const kMeshVertex;    // without #version
extern const char* const kMeshFragment;  // without #version
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kScreenVertex;  // one triangle over the viewport
extern const char* const kSkyVertex;     // without #version; SKY_COLUMNS, SKY_ROWS, SUN, CLOUDS
extern const char* const kSkyFragment;   // likewise
extern const char* const kPointVertex;
extern const char* const kPointFragment;
extern const char* const kUiVertex;    // without #version
extern const char* const kUiFragment;  // without #version; SPRITES 0 or 1
extern const char* const kFxaaFragment;  // with kScreenVertex
}  // namespace shaders
