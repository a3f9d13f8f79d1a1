/*
 * Sets one animator trigger and clears it again; without an animator nothing happens.
 */
#include "game/opponents/ZombieKiller.h"

#include "engine/anim/Animator.h"

namespace game {

void ZombieKiller::OnConfig() {
    if (animator) animator->ResetTrigger("Destruct");
}

void ZombieKiller::OnDestruct() {
    if (animator) animator->SetTrigger("Destruct");
}

}  // namespace game
