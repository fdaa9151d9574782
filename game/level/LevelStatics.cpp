/*
 * Keeps two running counts and rewrites the matching label after each change. Start zeroes the
 * counts without touching the labels, so their scene text stays until the first add.
 */
#include "game/level/LevelStatics.h"

#include "game/level/WholeNumber.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace game {

using namespace fb;

FB_COMPONENT(LevelStatics) {
  type.Field("Killtext", &LevelStatics::Killtext);
  type.Field("MarkText", &LevelStatics::MarkText);
  type.Field("Kill", &LevelStatics::Kill);
  type.Field("Saves", &LevelStatics::Saves);
  type.ClassField("instance", &LevelStatics::instance);
  type.Operation("AddKills", &LevelStatics::AddKills);
  type.Operation("AddSave", &LevelStatics::AddSave);
}

void LevelStatics::Start() {
  instance = this;
  Kill = 0;
  Saves = 0;
}

void LevelStatics::AddKills(int amount) {
  Kill = SaturatingAdd(Kill, amount);
  // Built from the updated count, so label and field agree: 3 kills plus 2 shows "Kill:5".
  Killtext->SetText("Kill:" + std::to_string(Kill));
}

void LevelStatics::AddSave(int amount) {
  Saves = SaturatingAdd(Saves, amount);
  MarkText->SetText("Save:" + std::to_string(Saves));
}

}  // namespace game
