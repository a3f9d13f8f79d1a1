#pragma once

#include "game/opponents/IndicatorObjectPool.h"

namespace game {

// The scene's pool of arrow markers, reached through current.
class ArrowObjectPool : public IndicatorObjectPool {
public:
    static inline ArrowObjectPool* current = nullptr;

    void Awake() override { current = this; }
    void OnDestroy() override {
        if (current == this) current = nullptr;
    }
};

}  // namespace game
