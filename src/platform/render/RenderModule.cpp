#include "platform/render/RenderModule.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

void RegisterRender(World& world) {
  TypeRegistry& types = world.types();
  types.Add<Camera>();
  types.Add<MeshRenderer>();
  types.Add<ParticleSystem>();
  types.Add<SpriteRenderer>();
}
