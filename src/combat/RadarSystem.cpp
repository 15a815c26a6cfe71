/*
 * Keeps a list of tracked objects, each with its icon, and redraws the radar around the player at
 * every fixed step. FixedUpdate finds the player, turns the radar with the heading, applies a
 * changed palette and calls RadarDraw, which places the map and then projects each object to
 * position its icon. AddTarget and RemoveTarget maintain the list, while SetPlayer and
 * DeletePlayer also switch the parent group on and off. Icons and map share the same projection
 * scale, so a change to one placement formula must be made in the other.
 */
#include "combat/RadarSystem.h"

#include <cmath>

#include "combat/RadarItem.h"
#include "flight/HelicopterController.h"
#include "flight/HelicopterSystemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/kits/ProceduralTerrain.h"
#include "platform/render/Sprite.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

REFLECT(RadarSystem, Behaviour) {
  c.Field("PlayerTarget", &RadarSystem::PlayerTarget);
  c.Field("PlayerCamera", &RadarSystem::PlayerCamera);
  c.Field("RadarDistance", &RadarSystem::RadarDistance);
  c.Required("Background", &RadarSystem::Background);
  c.Required("PlayerView", &RadarSystem::PlayerView);
  c.Required("RadarPoint", &RadarSystem::RadarPoint);
  c.Required("Root", &RadarSystem::Root);
  c.Required("RadarTypeInfo", &RadarSystem::RadarTypeInfo);
  c.State("TargetList", &RadarSystem::TargetList);
  c.Field("Map", &RadarSystem::Map);
  c.Field("Terrain", &RadarSystem::Terrain);
  c.Field("Water", &RadarSystem::Water);
  c.Field("Land", &RadarSystem::Land);
}

void RadarSystem::Awake() {
  Instance = this;
  camera_ = gameObject()->GetComponent<Camera>();
  // CreateEnemyInfo paints new icons by this value and FollowPalette compares against it, so it is
  // set before either is needed.
  palette_ = PlayerSettings::Current().accessibility.radarPalette;
}

void RadarSystem::Start() {
  // The map is optional: without an image or terrain map_.picture stays null and PlaceMap does
  // nothing.
  if (Image* image = Map.Get(); image && Terrain) {
    map_ = RadarMap::Paint(*Terrain.Get(), Water, Land, kMapPixels);
    image->sprite.name = map_.picture->name();
    image->sprite.asset = map_.picture;
  }
  // A camera set in the scene data takes precedence over the settings object's.
  if (PlayerCamera) return;
  if (HelicopterSystemManager* settings = HelicopterSystemManager::Instance.Get())
    PlayerCamera = settings->GetCamera();
}

void RadarSystem::FixedUpdate() {
  // Scene data cannot name the flown helicopter, so the radar follows whichever one is flying.
  if (!PlayerTarget)
    if (HelicopterController* heli = HelicopterController::Instance.Get()) PlayerTarget = heli->transform();
  Transform* player = PlayerTarget.Get();
  if (!player) return;
  // Looks straight down and turns with the helicopter, so the projection itself is relative to its
  // heading.
  transform()->SetEulerAngles({90, player->eulerAngles().y, 0});
  FollowPalette();
  RadarDraw();
}

void RadarSystem::RadarDraw() {
  Transform* player = PlayerTarget.Get();
  Camera* camera = camera_.Get();
  if (!player || !camera) {
    if (player) Log::WarnOnce("radar-no-camera", "RadarSystem: no Camera on the radar object; nothing is drawn");
    return;
  }
  // The view marker shows how far the camera is turned from the nose: camera yaw 120 and heading
  // 90 turn it by 30 degrees.
  if (PlayerView && PlayerCamera)
    PlayerView->SetLocalRotation(Quaternion::AngleAxis(
        PlayerCamera->eulerAngles().y - player->eulerAngles().y, {0, 0, -1}));
  // The rect is in shares of the screen, so dividing by the screen size keeps the picture 200
  // pixels square at any resolution.
  camera->SetRect({0, 0, 200.0f / static_cast<float>(Screen::width()), 200.0f / static_cast<float>(Screen::height())});

  const RectTransform* back = Background ? Background->rectTransform() : nullptr;
  const float W = back ? back->rect().width : 0.0f;
  const Vector3 above = player->position();
  // The eye is RadarDistance above the object's height, so this slant limit of 1.05 times that
  // distance allows about 0.32 times it across the ground. With RadarDistance 1000, icons
  // disappear beyond about 320.
  const float reach = RadarDistance + 0.05f * RadarDistance;
  // The camera looks at each object from RadarDistance above it. Its eye is worked out as if
  // the camera moved there (through its parent, as a move would round it), and the camera is
  // left above the last object drawn, as it would be after those moves.
  Transform* self = transform();
  const Transform* parent = self->parent();
  auto eyeOver = [&](Vector3 at) {
    const Vector3 p{above.x, at.y + RadarDistance, above.z};
    return parent ? parent->TransformPoint(parent->InverseTransformPoint(p)) : p;
  };
  // A copy whose eye is replaced for each object; the real camera is not moved until after the
  // loop.
  CameraView view = camera->View();
  PlaceMap(*player, view);
  bool drawn = false;
  Vector3 lastAt;
  // Remembered so that the loop can stop if an entry is added or removed under it, which would
  // shift the indices.
  const size_t count = TargetList.size();
  for (size_t i = 0; i < TargetList.size(); ++i) {
    if (TargetList.size() != count) {
      Log::WarnOnce("radar-list-changed", "RadarSystem: the target list changed while it was drawn; drawing stopped");
      break;
    }
    GameObject* object = TargetList[i].Object.Get();
    if (!object) continue;  // gone without RemoveTarget: its icon stays as it was
    GameObject* icon = TargetList[i].Map.TargetPoint.Get();
    const Vector3 at = object->transform()->position();
    view.eye = eyeOver(at);
    drawn = true;
    lastAt = at;
    if (Vector3::Distance(view.eye, at) < reach) {
      const Vector3 s = view.WorldToScreenPoint(at);
      if (icon) {
        // Measures from the panel's centre and halves the pixels. With W 100, pixel 100 of the
        // picture gives 0 and pixel 150 gives 25.
        icon->transform()->SetLocalPosition({(s.x - W) * 0.5f, (s.y - W) * 0.5f, 0});
        icon->SetActive(true);
      }
    } else if (icon) {
      icon->SetActive(false);
    }
  }
  // With nothing drawn lastAt was never set, so the camera stays where it was.
  if (drawn) self->SetPosition({above.x, lastAt.y + RadarDistance, above.z});
}

void RadarSystem::PlaceMap(const Transform& player, const CameraView& view) {
  Image* image = Map.Get();
  if (!image || !map_.picture || !(map_.extent > 0)) return;
  // How many panel units a metre of ground is, as the icons are placed: projected from
  // RadarDistance above, at half the pixels of the camera's picture.
  CameraView above = view;
  const Vector3 at = player.position();
  above.eye = {at.x, at.y + RadarDistance, at.z};
  // Projects a 50 metre step along x to measure the scale. The view is turned with the heading, so
  // the step can show up in both screen axes and its full length is taken.
  const Vector3 a = above.WorldToScreenPoint(at), b = above.WorldToScreenPoint(at + Vector3{50, 0, 0});
  // The 0.5 matches the halving of the icon positions in RadarDraw. A step spanning 20 pixels
  // gives 0.2 units a metre.
  const float unitsPerMetre = 0.5f * std::hypot(b.x - a.x, b.y - a.y) / 50;
  const RectTransform* rt = image->rectTransform();
  // Written as a negated comparison so that NaN is turned away as well as zero.
  if (!rt || !(unitsPerMetre > 0)) return;
  image->uvCenter = map_.At(at.x, at.z);
  // The share of the map the panel covers: a width of 200 at 0.2 units a metre is 1000 metres, a
  // quarter of a map 4000 across.
  image->uvSize = rt->rect().width / unitsPerMetre / map_.extent;
  // Turned by the same heading as the camera, so the ground stays aligned with the icons.
  image->uvAngle = player.eulerAngles().y;
}

void RadarSystem::AddTarget(RadarItem* item) {
  if (item) AddTarget(item->gameObject(), item->TargetType);
}

void RadarSystem::AddTarget(GameObject* item, RadarTargetType type) {
  if (!item || !item->IsAlive()) return;
  // Registrations are matched by instance id, so adding the same object again neither duplicates
  // the entry nor makes a second icon.
  const int64_t id = item->GetInstanceID();
  for (const RadarEntry& e : TargetList)
    if (e.id == id) return;  // the first registration's kind stays
  RadarEntry entry;
  entry.Object = item;
  entry.id = id;
  entry.type = type;
  // May come back without an icon; the object is listed all the same, and the drawing and painting
  // code checks for that.
  entry.Map = CreateEnemyInfo(type);
  TargetList.push_back(std::move(entry));
}

TargetMap RadarSystem::CreateEnemyInfo(RadarTargetType type) {
  TargetMap info;
  if (!RadarPoint) {
    Log::WarnOnce("radar-no-icon-template", "RadarSystem: no icon template; objects are tracked without icons");
    return info;
  }
  GameObject* icon = RadarPoint.tmpl->Instantiate(Vector3{}, Quaternion::Identity());
  info.TargetPoint = icon;
  // The leading :: is needed because the member RadarTypeInfo hides the type of the same name
  // inside this class.
  const ::RadarTypeInfo* row = GetIconInfo(type);
  Transform* t = icon->transform();
  t->SetParent(Root.Get(), true);
  // Position and scale are set after the reparenting, so they are relative to Root whatever pose
  // the icon had before.
  t->SetLocalPosition({});
  t->SetLocalScale({1.5f, 1.5f, 1.5f});
  Image* image = icon->GetComponent<Image>();
  if (row && image) image->sprite = row->Icon;
  // Taken once, from the first icon, and before Paint can recolour it; this is the look that
  // switching back to the standard palette restores.
  if (!haveStandard_) standard_ = RadarMark::Of(*icon), haveStandard_ = true;
  if (palette_ != RadarPalette::Standard) Paint(*icon, type);
  return info;
}

void RadarSystem::Paint(GameObject& icon, RadarTargetType type) const {
  if (palette_ == RadarPalette::ColourBlindSafe)
    RadarMarks::ColourBlindSafe(type).ApplyTo(icon);
  else if (haveStandard_)
    standard_.ApplyTo(icon);
}

void RadarSystem::FollowPalette() {
  const RadarPalette wanted = PlayerSettings::Current().accessibility.radarPalette;
  // Checked at each fixed step while there is a player, but existing icons are repainted just when
  // the setting has changed.
  if (wanted == palette_) return;
  palette_ = wanted;
  for (const RadarEntry& e : TargetList)
    if (GameObject* icon = e.Map.TargetPoint.Get()) Paint(*icon, e.type);
}

const RadarTypeInfo* RadarSystem::GetIconInfo(RadarTargetType type) const {
  // The guard also protects front() below, which is undefined on an empty vector.
  if (RadarTypeInfo.empty()) {
    Log::WarnOnce("radar-empty-icon-table", "RadarSystem: the icon table has no rows; icons keep the template's picture");
    return nullptr;
  }
  for (const ::RadarTypeInfo& row : RadarTypeInfo)
    if (row.Type == type) return &row;
  // A kind with no row of its own borrows the first row's picture. The pointer refers into the
  // table and is valid only until the table changes.
  return &RadarTypeInfo.front();
}

void RadarSystem::RemoveTarget(GameObject* item) {
  if (!item) return;
  for (auto it = TargetList.begin(); it != TargetList.end(); ++it) {
    if (it->Object.Get() != item) continue;
    // The icon is hidden, not destroyed.
    if (GameObject* icon = it->Map.TargetPoint.Get()) icon->SetActive(false);
    TargetList.erase(it);
    // Must leave at once, since erase invalidates the iterator; AddTarget admits an object once,
    // so there is no second entry to look for.
    return;
  }
}

void RadarSystem::SetPlayer(Transform* player) {
  if (Transform* group = transform()->parent()) group->gameObject()->SetActive(true);
  PlayerTarget = player;
}

// The argument is ignored: whichever player is set gets cleared. With PlayerTarget empty, the next
// FixedUpdate that runs adopts the helicopter flying then.
void RadarSystem::DeletePlayer(Transform*) {
  if (Transform* group = transform()->parent()) group->gameObject()->SetActive(false);
  PlayerTarget = nullptr;
}
