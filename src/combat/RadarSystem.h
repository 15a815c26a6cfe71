#pragma once
// The heading-up radar in the lower-left corner: a camera looking straight down that turns with
// the helicopter, a map of the ground under it that pans and turns the same way, and one icon
// per registered object near it. Every physics step the icons
// are placed, shown or hidden; a view indicator shows where the player's camera looks.
#include <cstdint>
#include <vector>

#include "combat/RadarMap.h"
#include "combat/RadarMarks.h"
#include "combat/RadarTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/WorldSlot.h"
#include "platform/data/PlayerSettings.h"

class Camera;
struct CameraView;
class Image;
class MeshRenderer;
class ProceduralTerrain;
class RadarItem;
class Transform;

// One registered object and its icon. Registration order is the drawing order.
struct RadarEntry {
  Ref<GameObject> Object;
  TargetMap Map;
  int64_t id = 0;  // the key: an object's id is never reused, its address may be
  RadarTargetType type = RadarTargetType::Rock;  // the look of its icon follows the palette
  template <typename F>
  void Fields(F&& f) {
    f("Object", Object);
    f("TargetMap", Map);
  }
};

class RadarSystem : public Behaviour {
  COMPONENT(RadarSystem)
 public:
  static inline WorldSlot<RadarSystem> Instance;
  Ref<Transform> PlayerTarget;  // the helicopter; when empty, the flying one; else nothing is drawn
  Ref<Transform> PlayerCamera;
  float RadarDistance = 0;  // height above each object while it is projected; sets the reach
  Ref<Image> Background;
  Ref<Transform> PlayerView;
  TemplateRef RadarPoint;  // icon template
  Ref<Transform> Root;     // parent of the icons
  std::vector<::RadarTypeInfo> RadarTypeInfo;
  std::vector<RadarEntry> TargetList;
  // The map under the icons, painted at the start from the terrain, the water and the land
  // standing out of it; none without both a map image and a terrain.
  Ref<Image> Map;
  Ref<ProceduralTerrain> Terrain;
  std::vector<Ref<MeshRenderer>> Water, Land;
  static constexpr int kMapPixels = 512;

  void AddTarget(RadarItem* item);
  void AddTarget(GameObject* item, RadarTargetType type);
  void RemoveTarget(GameObject* item);
  TargetMap CreateEnemyInfo(RadarTargetType type);
  // Nullptr only when the table has no rows at all.
  const ::RadarTypeInfo* GetIconInfo(RadarTargetType type) const;
  void RadarDraw();
  void SetPlayer(Transform* player);
  void DeletePlayer(Transform* player);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  // Icons take the palette of the options; a change of palette repaints them all.
  void Paint(GameObject& icon, RadarTargetType type) const;
  void FollowPalette();
  // The map's window: the ground the icons cover, centred on the player and turned with it.
  void PlaceMap(const Transform& player, const CameraView& view);

  Ref<Camera> camera_;
  RadarPalette palette_ = RadarPalette::Standard;
  RadarMark standard_;  // the icon template's own look
  bool haveStandard_ = false;
  RadarMap map_;
};
