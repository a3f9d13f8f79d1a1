/*
 * Runs one seeded crowd on 1, 2, 3 and 8 worker threads and demands the same hash for every frame,
 * so the result may not depend on how the work is split. Crowd changes the content first; Run then
 * builds a new world from it and returns one hash per frame. The single-threaded list is the
 * reference the others are compared with, frame by frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/WorkerPool.h"
#include "game/content/Content.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameManager.h"
#include "game/core/KrakenData.h"
#include "game/opponents/EnemiesController.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/NickNameController.h"
#include "game/player/PlayerController.h"
#include "tests/game/support/GameFixture.h"

namespace game {
namespace {

// Every bit of every pose and level, frame after frame.
class PoseHash {
public:
    // Each byte is mixed in by xor and then multiplied, so the order of the calls matters as much
    // as the values.
    void Add(const void* bytes, size_t size) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i) {
            hash_ ^= b[i];
            hash_ *= 1099511628211ull;
        }
    }
    // The raw bits are hashed with no tolerance: a difference in the last bit of a float changes
    // the result.
    void Add(const engine::Transform& t) {
        const glm::vec3 p = t.position();
        const glm::quat r = t.rotation();
        const glm::vec3 s = t.lossyScale();
        Add(&p, sizeof p);
        Add(&r, sizeof r);
        Add(&s, sizeof s);
    }
    // A record's fields are hashed by value: their objects also hold who watches them.
    template <typename T>
    void AddValue(T value) {
        // Meant for plain types without padding, as padding bytes would be hashed too. Callers
        // name the type, such as int, so that a field is converted to its bare value first.
        Add(&value, sizeof value);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// A crowded arena: the default level with three times its props and two hundred bots over a
// floor widened to keep the density.
class BotThreadsTest : public testing::GameFixture {
protected:
    void TearDown() override {
        // The thread count is set outside the world and would carry over into later tests.
        engine::SetWorkerThreads(1);
        GameFixture::TearDown();
    }

    void Crowd() {
        LevelContent& level = content.level;
        // A copy, because the level's own list is cleared and refilled below.
        const std::vector<PropContent> original = level.props;
        constexpr int kBots = 200;
        level.boundsMin.x *= 2.5f;
        level.boundsMin.z *= 2.5f;
        level.boundsMax.x *= 2.5f;
        level.boundsMax.z *= 2.5f;
        // A fixed seed, so that positions do not change from one execution to the next. The margin
        // of 2 keeps everything off the edges.
        std::mt19937 gen(5);
        std::uniform_real_distribution<float> x(level.boundsMin.x + 2, level.boundsMax.x - 2);
        std::uniform_real_distribution<float> z(level.boundsMin.z + 2, level.boundsMax.z - 2);
        level.props.clear();
        for (size_t i = 0; i < 3 * original.size(); ++i) {
            // The modulo walks the original list three times, and each copy gets its own x and z
            // but keeps its height.
            PropContent p = original[i % original.size()];
            p.position.x = x(gen);
            p.position.z = z(gen);
            level.props.push_back(p);
        }
        level.enemySpawnPoints.clear();
        // Two points per bot, 400 in all, so the fill does not run short of places.
        for (int i = 0; i < 2 * kBots; ++i)
            level.enemySpawnPoints.emplace_back(x(gen), 0.0f, z(gen));
        // Both the general count and every difficulty's count are set, so the crowd is 200
        // whichever one applies.
        content.enemyStorage.EnemyBalance.StartEnemyCount = kBots;
        for (DifficultyBalance& row : content.enemyStorage.Difficulties)
            row.BotCount = kBots;
    }

    // The frames' hashes of a seeded level of that difficulty on that many threads.
    std::vector<uint64_t> Run(Difficulty difficulty, int threads, int frames) {
        engine::SetWorkerThreads(threads);
        ResetGameStatics();
        world.reset();
        // The same seed on every run leaves the thread count as the only difference between runs
        // of one difficulty.
        Build(7);
        world->dependencyContainer.difficulty = difficulty;
        // Without an interval the fill does not spread the bots over half a second per ten.
        world->enemiesController->fillInterval = 0;
        Step(180);
        GameManager::PrepareLevelAction.Raise();
        GameManager::LevelStartAction.Raise();
        EnemiesController::SpawnEnemiesAction.Raise();
        std::vector<uint64_t> hashes;
        for (int f = 0; f < frames; ++f) {
            Step();
            PoseHash h;
            // Bots are hashed in roster order, so a changed order in the list also changes the
            // hash.
            for (IEnemy* e : world->enemiesController->enemies) {
                auto& bot = *static_cast<EnemyController*>(e);
                const KrakenData& d = bot.Data();
                h.AddValue<int>(d.Level);
                h.AddValue<bool>(d.IsAlive);
                h.Add(*bot.enemyTransform);
                h.Add(*bot.enemyBodyTransform);
                h.Add(*bot.enemyBodyRotator);
                h.Add(bot.nickNameController->transform());
            }
            if (PlayerController* p = world->level.playerController) {
                h.Add(p->transform());
                h.AddValue<int>(p->KrakenData().Level);
            }
            hashes.push_back(h.Value());
        }
        return hashes;
    }
};

TEST_F(BotThreadsTest, ASeededCrowdIsTheSameOnAnyNumberOfThreads) {
    Crowd();
    constexpr int kFrames = 240;
    for (const Difficulty difficulty : {Difficulty::Normal, Difficulty::Classic}) {
        SCOPED_TRACE(::testing::Message() << "difficulty " << static_cast<int>(difficulty));
        const std::vector<uint64_t> serial = Run(difficulty, 1, kFrames);
        // Counts in the world the serial run left behind, so it must come before the next Run
        // replaces that world. An arena of mostly dead bots would prove little.
        int alive = 0;
        for (IEnemy* e : world->enemiesController->enemies)
            alive += e->KrakenData().IsAlive ? 1 : 0;
        ASSERT_GT(alive, 100) << "the crowd is at work";
        for (const int threads : {2, 3, 8}) {
            const std::vector<uint64_t> split = Run(difficulty, threads, kFrames);
            ASSERT_EQ(split.size(), serial.size());
            // Stops at the first frame that differs, which is the one worth looking at, since
            // later frames build on it.
            for (size_t f = 0; f < serial.size(); ++f)
                ASSERT_EQ(split[f], serial[f]) << threads << " threads, frame " << f;
        }
    }
}

}  // namespace
}  // namespace game
