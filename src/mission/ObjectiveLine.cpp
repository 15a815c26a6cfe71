#include "mission/ObjectiveLine.h"

#include <algorithm>
#include <string>

#include "frontend/LevelSelection.h"
#include "mission/Cp.h"
#include "mission/Finsh_cp.h"
#include "mission/GameManger.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

REFLECT(ObjectiveLine, Behaviour) {
  c.Required("manager", &ObjectiveLine::manager);
  c.Required("text", &ObjectiveLine::text);
  c.Field("enemiesToDefeat", &ObjectiveLine::enemiesToDefeat);
}

void ObjectiveLine::Start() { FindChain(); }

void ObjectiveLine::FindChain() {
  // Cleared before the checks, so an unknown level or an empty group leaves an empty chain rather
  // than an old one.
  rings_.clear();
  finish_ = nullptr;
  const int level = LevelSelection::LevelNo;
  if (!manager || level < 0 || static_cast<size_t>(level) >= manager->levels.size()) return;
  GameObject* group = manager->levels[static_cast<size_t>(level)].Get();
  if (!group) return;
  // The chain starts at the ring that is on while every later one is off; follow it from there.
  std::vector<Cp*> all = group->GetComponentsInChildren<Cp>(true);
  GameObject* at = nullptr;
  for (Cp* cp : all)
    if (cp->gameObject()->activeSelf()) at = cp->gameObject();
  // The links are scene data and could form a circle, so the walk is bounded. With 3 rings guard
  // runs from 0 to 3: one step for each ring and one for the finish object.
  for (size_t guard = 0; at && guard <= all.size(); ++guard) {
    if (Finsh_cp* f = at->GetComponent<Finsh_cp>()) {
      finish_ = f;
      break;
    }
    Cp* cp = at->GetComponent<Cp>();
    if (!cp) break;
    rings_.emplace_back(cp);
    at = cp->Next_Cp.Get();
  }
}

ObjectiveLine::Stage ObjectiveLine::Now(int& done, int& total) const {
  done = total = 0;
  const GameManger& m = *manager;
  // Failed or completed: the panel says it, and there is nowhere to go.
  const auto shown = [&](size_t i) { return i < m.panels.size() && m.panels[i] && m.panels[i]->activeSelf(); };
  if (shown(0) || shown(2)) return Stage::None;
  if (m.Ju && m.Ju->activeInHierarchy()) {
    // The victory banner says it; kills after the deciding one never read as 5/4.
    if (m.Vectory && m.Vectory->activeSelf()) return Stage::None;
    total = enemiesToDefeat;
    done = std::min(m.COUNT, total);
    return Stage::Fight;
  }
  if (!m.Hele || !m.Hele->activeInHierarchy()) return Stage::None;  // a cutscene plays
  total = static_cast<int>(rings_.size());
  for (int i = 0; i < total; ++i) {
    const Cp* cp = rings_[static_cast<size_t>(i)].Get();
    if (cp && cp->gameObject()->activeSelf()) {
      done = i;
      return Stage::Rings;
    }
  }
  done = total;
  if (finish_ && finish_->gameObject()->activeSelf()) return Stage::Finish;
  // Past the finish: the levels that land go on to the pad.
  return LevelSelection::LevelNo == 1 ? Stage::None : Stage::Landing;
}

Transform* ObjectiveLine::Where(Stage stage, int done) const {
  switch (stage) {
    case Stage::Rings: {
      Cp* cp = rings_[static_cast<size_t>(done)].Get();
      return cp ? cp->transform() : nullptr;
    }
    case Stage::Finish: return finish_ ? finish_->transform() : nullptr;
    case Stage::Landing: {
      const size_t level = static_cast<size_t>(LevelSelection::LevelNo);
      GameObject* spot = level < manager->last_pos.size() ? manager->last_pos[level].Get() : nullptr;
      return spot ? spot->transform() : nullptr;
    }
    case Stage::Fight:
    case Stage::None: return nullptr;
  }
  return nullptr;
}

void ObjectiveLine::Update() {
  if (!manager || !text) return;
  int done = 0, total = 0;
  const Stage stage = Now(done, total);
  // The text and the place are made only when what it says changes.
  if (stage == shown_ && done == shownDone_ && total == shownTotal_) return;
  shown_ = stage, shownDone_ = done, shownTotal_ = total;
  target_ = Where(stage, done);
  const std::string count = std::to_string(done) + "/" + std::to_string(total);
  switch (stage) {
    case Stage::Rings: text->text = "Fly through the rings " + count; break;
    case Stage::Finish: text->text = "Fly through the finish gate"; break;
    case Stage::Landing: text->text = "Land on the pad"; break;
    case Stage::Fight: text->text = "Defeat the enemies " + count; break;
    case Stage::None: text->text.clear(); break;
  }
}
