/*
 * Keeps a list of reusable markers, filled once on Start or on the first request, whichever comes
 * first.
 */
#include "game/opponents/IndicatorObjectPool.h"

#include "engine/scene/GameObject.h"
#include "game/opponents/Indicator.h"

namespace game {

Indicator* IndicatorObjectPool::Make() {
    if (!pooledObject) return nullptr;
    engine::GameObject& go = scene().Instantiate(pooledObject, &gameObject());
    Indicator* marker = go.GetComponent<Indicator>();
    go.SetActive(false);
    if (marker) pooledObjects.push_back(marker);
    return marker;
}

void IndicatorObjectPool::Fill() {
    if (filled_) return;
    // Start and an early request both come here; the flag keeps a pool of 5 from becoming 10.
    filled_ = true;
    for (int i = 0; i < pooledAmount; ++i)
        Make();
}

void IndicatorObjectPool::Start() {
    Fill();
}

Indicator* IndicatorObjectPool::GetPooledObject() {
    Fill();
    for (Indicator* marker : pooledObjects) {
        // Nothing is reserved here: the caller must activate the marker before the next request,
        // or the same one is handed out again.
        if (!marker->Active()) return marker;
    }
    return willGrow ? Make() : nullptr;
}

void IndicatorObjectPool::DeactivateAllPooledObjects() {
    for (Indicator* marker : pooledObjects)
        marker->Activate(false);
}

}  // namespace game
