/*
 * Adds the drawable component types to a world's registry, so they can be found there by type. It
 * also points the model and sprite lookups at their Find functions; those are static, so a second
 * world only sets the same values again.
 */
#include "platform/render/RenderModule.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

void RegisterRender(World& world) {
  TypeRegistry& types = world.types();
  types.Add<Camera>();
  types.Add<MeshRenderer>();
  types.Add<ParticleSystem>();
  types.Add<SpriteRenderer>();
  types.Add<Atmosphere>();
  // Scene fields name models and pictures; both are built in code on first use.
  AssetLibrary<Model>::find = &Model::Find;
  AssetLibrary<Model>::kind = "model";
  AssetLibrary<Sprite>::find = &Sprite::Find;
  AssetLibrary<Sprite>::kind = "sprite";
}
