#pragma once
// The renderer's GLSL 3.30 programs.
namespace shaders {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPointVertex;
extern const char* const kPointFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kFxaaFragment;  // with kSkyVertex's full-screen triangle
}  // namespace shaders
