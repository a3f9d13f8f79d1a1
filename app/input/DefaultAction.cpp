#include "app/input/DefaultAction.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerDownTrigger.h"

namespace app {

namespace {

// The control that a tap on this graphic would reach: a live interactable button or a live
// press area on its object or above it.
const engine::Component* PressTarget(const engine::Graphic& graphic) {
    // Climbs from the graphic to the root, since a label or icon is often a child of its button.
    for (const engine::GameObject* o = &graphic.gameObject(); o; o = o->parent()) {
        if (const auto* button = o->GetComponent<engine::Button>()) {
            // The nearest button decides: a disabled one ends the search, so a live control
            // further up is not pressed in its place.
            return button->IsInteractable() ? button : nullptr;
        }
        if (const auto* trigger = o->GetComponent<engine::PointerDownTrigger>()) {
            return trigger->isActiveAndEnabled() && trigger->onPointerDown.ListenerCount() > 0
                       ? trigger
                       : nullptr;
        }
    }
    return nullptr;
}

// The alpha the canvas groups at and above an object give it: zero means faded out of sight.
float GroupAlpha(const engine::GameObject& object) {
    float alpha = 1.0f;
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        const auto* group = o->GetComponent<engine::CanvasGroup>();
        if (!group || !group->enabled()) continue;
        alpha *= group->alpha;
        if (group->ignoreParentGroups) break;
    }
    return alpha;
}

// Seen, or an invisible press area: a transparent graphic that takes taps (the lobby's play
// area) is as pressable as a drawn one; only a fade by its groups hides it.
bool Pressable(const engine::UIDrawItem& item) {
    if (item.graphic->color.w <= 0.0f) return GroupAlpha(item.graphic->gameObject()) > 0.0f;
    return item.color.w > 0.0f;
}

// Earlier words rank higher: "play" gives 9, "close" 1, no match 0. The nearest object with a
// match settles it, so a parent's name counts only when the control's own has none of the words.
int NameRank(const engine::Component& control) {
    static const char* kWords[] = {"play", "continue", "tap",  "start", "next",
                                   "ok",   "claim",    "back", "close"};
    for (const engine::GameObject* o = &control.gameObject(); o; o = o->parent()) {
        std::string name = o->name;
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (int i = 0; i < static_cast<int>(std::size(kWords)); ++i) {
            if (name.find(kWords[i]) != std::string::npos)
                return static_cast<int>(std::size(kWords)) - i;
        }
    }
    return 0;
}

}  // namespace

bool PressDefaultAction(engine::EventSystem& ui) {
    const engine::Component* best = nullptr;
    glm::vec2 where(0.0f);
    int bestRank = -1;
    float bestArea = -1.0f;
    for (const engine::UIDrawItem& item : ui.BuildDrawList()) {
        if (!item.graphic->raycastTarget || !Pressable(item)) continue;
        const engine::Component* control = PressTarget(*item.graphic);
        if (!control) continue;
        const glm::vec2 centre = item.rect.center();
        // Covered by something else: a person could not tap it there.
        const engine::Graphic* hit = ui.Raycast(centre);
        if (!hit || PressTarget(*hit) != control) continue;
        const int rank = NameRank(*control);
        const float area = item.rect.width() * item.rect.height();
        if (rank > bestRank || (rank == bestRank && area > bestArea)) {
            best = control;
            where = centre;
            bestRank = rank;
            bestArea = area;
        }
    }
    if (!best) return false;
    ui.Click(where, 99);
    return true;
}

}  // namespace app
