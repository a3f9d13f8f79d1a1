#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/KrakenSignals.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DependencyContainer;

// The HUD's short feed of the eats that matter: "You ate NAME +150", "NAME ate NAME", a boss
// eaten +250, "NAME ate You", newest on top, each fading after a few seconds; and a "+N" rising
// from the kraken where the coins were earned. It listens to the kraken signals, which never
// reach the trace, so the feed changes no recorded run.
class EatFeed : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    engine::Camera* mainCamera = nullptr;
    // Newest first.
    std::vector<engine::Text*> lines;
    engine::Text* coinsRise = nullptr;
    glm::vec4 playerColor{1.0f};
    glm::vec4 othersColor{1.0f};
    float showSeconds = 3.0f;
    float fadeSeconds = 0.5f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Writes over out what a line says of a meal; false (out empty) for one that does not
    // matter (a prop).
    static bool Describe(std::string& out, const KrakenAte& meal, const KrakenData* player);

private:
    void Ate(const KrakenAte& meal);
    void Died(KrakenData* dead, KrakenData* eater);
    // Moves the lines down one for a new newest line.
    void Shift(bool mine);
    static void AppendNumber(std::string& out, int value);
    void RiseCoins(int coins);
    void Clear();
    // Each line's alpha for its age, after dt more seconds.
    void Fade(float dt);
    const KrakenData* Player() const;

    struct Shown {
        float age = 1e9f;
        glm::vec4 color{1.0f};
    };
    std::vector<Shown> shown_;
    engine::Signal<const KrakenAte&>::Id ateConnection_ = 0;
    engine::Signal<KrakenData*, KrakenData*>::Id diedConnection_ = 0;
    engine::Tween rise_;
};

}  // namespace game
