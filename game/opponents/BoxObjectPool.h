#pragma once

#include "game/opponents/IndicatorObjectPool.h"

namespace game {

// The scene's pool of box markers, reached through current.
class BoxObjectPool : public IndicatorObjectPool {
public:
    static inline BoxObjectPool* current = nullptr;

    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
};

}  // namespace game
