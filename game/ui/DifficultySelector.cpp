/*
 * Each click moves the shared setting to its next difficulty, and the caption is always read back
 * from that setting. No copy of the difficulty is kept here, so the caption cannot drift from it
 * for long.
 */
#include "game/ui/DifficultySelector.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/profile/DifficultySetting.h"

namespace game {

void DifficultySelector::Awake() {
    if (button) button->onClick.AddListener([this] { Cycle(); });
    Show();
}

void DifficultySelector::OnEnable() {
    Show();
}

void DifficultySelector::LateUpdate() {
    Show();
}

void DifficultySelector::Cycle() {
    if (!setting) return;
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    setting->Set(DifficultySetting::Next(setting->Current()));
    Show();
}

void DifficultySelector::Show() {
    if (!caption || !setting) return;
    const std::string_view now = DifficultySetting::Caption(setting->Current());
    // LateUpdate comes here each frame, so a new string is built only when the caption differs.
    if (caption->text != now) caption->text = std::string(now);
}

}  // namespace game
