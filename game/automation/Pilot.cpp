#include "game/automation/Pilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/automation/ViewCone.h"
#include "game/core/Tags.h"
#include "game/player/PlayerController.h"
#include "game/scene/GameWorld.h"
#include "game/ui/GamePanelController.h"

namespace game {

namespace {

// A kraken swallows things a little smaller than its body; bigger ones are for later.
constexpr float kEdibleShare = 0.85f;
constexpr float kSizeMargin = 0.2f;
// Chasing one thing this long without coming closer by kCloser means it cannot be had (yet).
constexpr float kGiveUpSeconds = 2.0f;
constexpr float kCloser = 0.5f;
constexpr float kIgnoreSeconds = 6.0f;
// Two krakens whose bodies differ by less than this share look alike: neither eats the other.
constexpr float kKrakenMargin = 1.1f;
// How near a bigger kraken may come before the pilot flees, beyond its own size.
constexpr float kDangerReach = 5.0f;
// How near a smaller kraken must be to be worth the chase, beyond the pilot's own size.
constexpr float kChaseReach = 6.0f;
// A person's taste: how much more one thing appeals than another of the same size and distance.
constexpr float kTasteSpread = 0.5f;
// How wrong a glance at a body's size may be.
constexpr float kSizeError = 0.08f;
// How far the camera's view reaches around the kraken, in camera heights: the search for what
// the screen shows starts within it.
constexpr float kViewReach = 2.5f;

glm::vec3 Flat(glm::vec3 v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

// The level a boss's label names over it ("5 lv.": it counts from 1, as the HUD does), in the
// HUD's own count from 0; -1 when none can be read.
int LevelOnLabel(const engine::GameObject& boss) {
    static std::vector<engine::WorldLabel*> labels;
    labels.clear();
    boss.GetComponentsInChildren<engine::WorldLabel>(labels);
    for (const engine::WorldLabel* l : labels) {
        const std::string& t = l->text;
        int shown = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), shown);
        if (ec != std::errc() || end == t.data() ||
            std::string_view(end, t.data() + t.size() - end) != " lv.")
            continue;
        return shown - 1;
    }
    return -1;
}

// A booster shows as one of the booster shapes; a person knows them at a glance.
bool LooksLikeBooster(const engine::GameObject& o) {
    const auto* mesh = o.GetComponentInChildren<engine::MeshRenderer>();
    return mesh && std::string_view(mesh->mesh).starts_with("booster_");
}

}  // namespace

void Pilot::OnEnable() {
    // Room to have seen everything in the world: a first look never rehashes, and the pool
    // holds a node for each (made here once, given back by the clear) so no look allocates.
    const std::size_t everything = scene().physics.colliders().size();
    impressions_.reserve(everything);
    if (impressions_.empty()) {
        // Stand-in keys, never dereferenced: only the nodes are wanted.
        for (std::size_t i = 0; i < everything; ++i)
            impressions_.emplace(reinterpret_cast<engine::Collider*>(i + 1), Impression{});
        impressions_.clear();
    }
    scratch_.reserve(everything);
    // A decision per look within the reaction time, and a give-up per chase within the ignore.
    decisions_.reserve(static_cast<std::size_t>(reactionSeconds / std::max(lookInterval, 0.01f)) +
                       2);
    ignored_.reserve(static_cast<std::size_t>(kIgnoreSeconds / kGiveUpSeconds) + 2);
    GamePanelController::UpdateProgressContainerAction.Add(this, &Pilot::ShowProgress);
}

void Pilot::OnDisable() {
    GamePanelController::UpdateProgressContainerAction.Remove(this, &Pilot::ShowProgress);
    if (steer) {
        steer(glm::vec2(0.0f));
    } else if (joystick) {
        joystick->SetAxisOverride(glm::vec2(0.0f));
    }
}

void Pilot::ShowProgress(int level, float progress, std::function<void()>) {
    // An empty bar at level 0 is a new level: a fresh look at everything in it.
    if (level == 0 && progress <= 0 && shownLevel_ != 0) impressions_.clear();
    shownLevel_ = level;
}

float Pilot::ViewRadius() const {
    const float size = krakenBody ? krakenBody->lossyScale().y : 1.0f;
    if (camera && kraken) {
        // The screen shows more the higher the camera climbs above the kraken.
        const float height = camera->transform().position().y - kraken->position().y;
        return std::max(9.0f + 3.5f * size, kViewReach * std::abs(height));
    }
    return 9.0f + 3.5f * size;
}

bool Pilot::Drawn(const engine::Collider& c) {
    const engine::GameObject& o = c.gameObject();
    if (!o.activeInHierarchy()) return false;
    const auto* r = o.GetComponent<engine::Renderer>();
    return !r || r->enabled();
}

bool Pilot::OnScreen(glm::vec3 position, const engine::Camera::ScreenProjector* screen) const {
    if (!screen) return true;
    const glm::vec3 p = screen->Project(position);
    if (p.z <= 0) return false;  // behind the camera
    const float w = static_cast<float>(camera->pixelWidth);
    const float h = static_cast<float>(camera->pixelHeight);
    return p.x >= -screenMargin * w && p.x <= (1 + screenMargin) * w && p.y >= -screenMargin * h &&
           p.y <= (1 + screenMargin) * h;
}

const Pilot::Impression& Pilot::ImpressionOf(engine::Collider* c) {
    auto it = impressions_.find(c);
    if (it == impressions_.end()) {
        engine::Random& random = scene().random;
        const float taste = random.Range(1.0f - kTasteSpread, 1.0f + kTasteSpread);
        const float error = random.Range(-kSizeError, kSizeError);
        it = impressions_.emplace(c, Impression{taste, 1.0f + error}).first;
    }
    return it->second;
}

void Pilot::Update() {
    if (!joystick || !kraken) return;
    const float now = scene().time.time;
    if (now >= nextLook_) {
        nextLook_ = now + lookInterval;
        Look();
        decisions_.emplace_back(now, steer_);
    }
    // The hand does what the eyes decided a reaction time ago.
    glm::vec2 hand = applied_;
    size_t done = 0;
    while (done < decisions_.size() && decisions_[done].first + reactionSeconds <= now + 1e-4f) {
        hand = decisions_[done].second;
        ++done;
    }
    decisions_.erase(decisions_.begin(), decisions_.begin() + static_cast<std::ptrdiff_t>(done));
    applied_ = hand;
    if (steer) {
        steer(hand);
    } else {
        joystick->SetAxisOverride(hand);
    }
}

glm::vec3 Pilot::Wander(glm::vec3 here) {
    const engine::PhysicsWorld& physics = scene().physics;
    if (!hasWaypoint_ || glm::length(Flat(waypoint_ - here)) < 3.0f) {
        const engine::Bounds& b = physics.bounds();
        const float margin = 8.0f;
        waypoint_ = glm::vec3(scene().random.Range(b.min.x + margin, b.max.x - margin), here.y,
                              scene().random.Range(b.min.z + margin, b.max.z - margin));
        hasWaypoint_ = true;
    }
    return glm::normalize(Flat(waypoint_ - here) + glm::vec3(1e-4f, 0, 0));
}

void Pilot::Look() {
    const float now = scene().time.time;
    const glm::vec3 here = kraken->position();
    const float mySize = krakenBody ? krakenBody->lossyScale().y : 1.0f;
    const float edible = kEdibleShare * mySize + kSizeMargin;
    std::erase_if(ignored_, [now](const auto& e) { return e.second <= now; });

    // The camera stands still through one look.
    std::optional<engine::Camera::ScreenProjector> screen;
    std::optional<ViewCone> cone;
    if (camera) {
        screen = camera->Projector();
        cone = ViewCone::Of(*camera, screenMargin);
    }
    // Nearly all that lies around lies off the screen: the search tells that from what it
    // holds of each thing, and only the rest is read.
    struct Eyes {
        const Pilot* pilot;
        const engine::Camera::ScreenProjector* screen;
        const ViewCone* cone;
    } eyes{this, screen ? &*screen : nullptr, cone ? &*cone : nullptr};
    const auto onScreen = [](const void* context, const engine::Bounds& box) {
        const Eyes& e = *static_cast<const Eyes*>(context);
        const glm::vec3 pos = (box.min + box.max) * 0.5f;
        // The cone tells most of it for less than a projection.
        return !(e.cone && e.cone->Outside(pos)) && e.pilot->OnScreen(pos, e.screen);
    };
    scratch_.clear();
    scene().physics.OverlapSphere(here, ViewRadius(), scratch_, true, {onScreen, &eyes});

    engine::Collider* best = nullptr;
    glm::vec3 bestPos(0.0f);
    float bestScore = 0;
    glm::vec3 away(0.0f);
    for (engine::Collider* c : scratch_) {
        // Hidden things are not seen, on the screen or not.
        if (!Drawn(*c)) continue;
        const engine::Bounds box = c->bounds();
        const glm::vec3 pos = (box.min + box.max) * 0.5f;
        const Impression& seen = ImpressionOf(c);
        const glm::vec3 extent = box.max - box.min;
        const float size = std::max({extent.x, extent.y, extent.z}) * seen.sizeError;
        const glm::vec3 offset = Flat(pos - here);
        const float distance = glm::length(offset);
        // Only what lies in this layer is within reach.
        if (std::abs(pos.y - here.y) > 3.0f * mySize + 4.0f) continue;
        if (c->CompareTag(Tags::PickUp)) {
            if (size > edible) continue;
            if (std::any_of(ignored_.begin(), ignored_.end(),
                            [c](const auto& e) { return e.first == c; }))
                continue;
            // Bigger bites are worth more; near ones cost less time.
            const float score = seen.taste * size / (distance + 1.0f);
            if (score > bestScore) {
                bestScore = score;
                best = c;
                bestPos = pos;
            }
        } else if (const int level = c->CompareTag(Tags::Boss) ? LevelOnLabel(c->gameObject()) : -1;
                   level >= 0) {
            // Its label and the HUD tell whether it is food, harmless or a knock-back.
            if (level <= shownLevel_) {
                if (std::any_of(ignored_.begin(), ignored_.end(),
                                [c](const auto& e) { return e.first == c; }))
                    continue;
                const float score = 3.0f * size / (distance + 1.0f);
                if (score > bestScore) {
                    bestScore = score;
                    best = c;
                    bestPos = pos;
                }
            } else if (distance > 1e-3f) {
                const float weight = level >= shownLevel_ + 2 ? 4.0f + size : 1.0f;
                away -= offset / (distance * distance) * weight;
            }
        } else if (c->CompareTag(Tags::Enemy)) {
            // A bot is as big as its body is drawn; krakens of one level are drawn alike.
            const float botSize = c->transform().lossyScale().y * seen.sizeError;
            if (botSize > mySize * kKrakenMargin) {
                // Bigger and near: get away, the nearer the harder.
                const float danger = kDangerReach + 3.0f * botSize;
                if (distance < danger && distance > 1e-3f)
                    away -= offset / distance * (danger - distance) / danger * 3.0f;
            } else if (botSize * kKrakenMargin < mySize && distance < kChaseReach + mySize) {
                // Smaller and close enough to catch: worth more than any prop.
                const float score = 3.0f * botSize / (distance + 1.0f);
                if (score > bestScore) {
                    bestScore = score;
                    best = c;
                    bestPos = pos;
                }
            }
        } else if (c->CompareTag(Tags::Boss)) {
            if (size >= 0.95f * mySize && distance > 1e-3f)
                away -= offset / (distance * distance) * (4.0f + size);
        } else if (c->isTrigger() && size > 0.05f && LooksLikeBooster(c->gameObject())) {
            // Worth a detour: more than a prop of the kraken's own size.
            if (std::any_of(ignored_.begin(), ignored_.end(),
                            [c](const auto& e) { return e.first == c; }))
                continue;
            const float score = 1.5f * mySize / (distance + 1.0f);
            if (score > bestScore) {
                bestScore = score;
                best = c;
                bestPos = pos;
            }
        }
    }

    // A chase that no longer closes in means the thing cannot be had (yet); a far one that does
    // is worth the swim.
    const float bestDistance = glm::length(Flat(bestPos - here));
    if (best != target_) {
        target_ = best;
        targetSince_ = now;
        targetDistance_ = bestDistance;
    } else if (best && bestDistance < targetDistance_ - kCloser) {
        targetSince_ = now;
        targetDistance_ = bestDistance;
    } else if (best && now - targetSince_ > kGiveUpSeconds) {
        ignored_.emplace_back(best, now + kIgnoreSeconds);
        target_ = nullptr;
    }

    glm::vec3 direction = best ? Flat(bestPos - here) : Wander(here);
    if (glm::length(direction) > 1e-4f) direction = glm::normalize(direction);
    direction += away;
    // Keep off the arena's walls.
    const engine::Bounds& b = scene().physics.bounds();
    const float wall = 4.0f + mySize;
    if (here.x < b.min.x + wall) direction.x += 1;
    if (here.x > b.max.x - wall) direction.x -= 1;
    if (here.z < b.min.z + wall) direction.z += 1;
    if (here.z > b.max.z - wall) direction.z -= 1;
    const float length = glm::length(direction);
    steer_ = length > 1e-4f ? glm::vec2(direction.x, direction.z) / length : glm::vec2(0.0f);
}

Pilot& AddPilot(GameWorld& world) {
    engine::GameObject& o = world.scene.CreateObject("Pilot");
    Pilot& pilot = o.AddComponent<Pilot>();
    pilot.joystick = world.dependencyContainer.CurrencyJpystick;
    pilot.camera = world.ui.mainCamera;
    if (PlayerController* player = world.level.playerController) {
        pilot.kraken = &player->transform();
        pilot.krakenBody = player->playerBodyContainer;
    }
    world.scene.FlushCreated();
    return pilot;
}

}  // namespace game
