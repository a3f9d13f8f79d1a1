#pragma once

#include <string>

#include <glm/glm.hpp>

namespace game {

// The parts every kraken is built with, the player's and each bot's (sizes before growth).
struct KrakenTemplateContent {
    float triggerRadius = 2.0f;  // the eating trigger
    glm::vec3 triggerCenter{0, 0.5f, 0};
    float crownHeight = 1.3f;
    std::string shieldMesh = "shield_bubble";
    float shieldHeight = 0.5f;
    float shieldScale = 1.6f;
    glm::vec4 shieldColor{0.4f, 0.8f, 1.0f, 0.35f};
};

// What only a bot has: its mouth drawn in its colour and its nickname label.
struct EnemyTemplateContent {
    float bodyRadius = 0.6f;  // the body's own collider, by which mouths find the bot
    glm::vec3 bodyCenter{0, 0.5f, 0};
    std::string mouthMesh = "kraken_mouth";
    glm::vec3 mouthScale{2.0f, 1.0f, 2.0f};
    float labelHeight = 2.0f;  // above the body, grows with it
    float labelSize = 0.55f;
};

}  // namespace game
