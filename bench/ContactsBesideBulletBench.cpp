// Contacts beside Bullet on one workload, in the same run: a 200 x 40 x 200 arena of sphere
// triggers of radius about 1, a tenth of them moving by a random walk each step and the rest
// still; each mover is switched off with a 1 % chance per step and back on 10 steps later.
// Both sides report the pairs that began to touch, and must agree on how many.
//
// Bullet is set up the way it is meant for this: btCollisionWorld over btDbvtBroadphase, the
// still spheres in the static tree and never updated, only the movers' boxes updated, and the
// pairs that began read from its pair cache (each tested with the same sphere test as ours).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "bench/AllocationCounter.h"
#include "engine/core/WorkerPool.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Shapes.h"
#include "engine/scene/Scene.h"

namespace {

constexpr glm::vec3 kArena{200, 40, 200};
constexpr int kOffSteps = 10;

uint64_t bulletAllocations = 0;
void* CountedBulletAlloc(size_t size) {
    ++bulletAllocations;
    return std::malloc(size);
}
void CountedBulletFree(void* p) {
    std::free(p);
}

// The script both sides follow: where every sphere is, and who is switched off or on this step.
struct Workload {
    std::mt19937 gen;
    std::vector<glm::vec3> position;
    std::vector<float> radius;
    std::vector<int> offUntil;  // -1 while on
    int movers = 0;
    int step = 0;
    std::vector<int> moved, off, on;

    explicit Workload(int n) : gen(5) {
        std::uniform_real_distribution<float> x(0, kArena.x), y(0, kArena.y), z(0, kArena.z);
        std::uniform_real_distribution<float> r(0.8f, 1.2f);
        for (int i = 0; i < n; ++i) {
            position.push_back({x(gen), y(gen), z(gen)});
            radius.push_back(r(gen));
        }
        movers = n / 10;
        offUntil.assign(movers, -1);
        moved.reserve(movers);
        off.reserve(movers);
        on.reserve(movers);
    }

    void Advance() {
        ++step;
        moved.clear();
        off.clear();
        on.clear();
        std::uniform_real_distribution<float> walk(-0.2f, 0.2f);
        std::uniform_real_distribution<float> chance(0, 1);
        for (int i = 0; i < movers; ++i) {
            if (offUntil[i] >= 0) {
                if (offUntil[i] == step) {
                    offUntil[i] = -1;
                    on.push_back(i);
                }
                continue;
            }
            glm::vec3& p = position[i];
            p = glm::clamp(p + glm::vec3(walk(gen), walk(gen), walk(gen)), glm::vec3(0), kArena);
            moved.push_back(i);
            if (chance(gen) < 0.01f) {
                offUntil[i] = step + kOffSteps;
                off.push_back(i);
            }
        }
    }
};

class EnterCounter : public engine::Component {
public:
    static inline uint64_t calls = 0;
    void OnTriggerEnter(engine::Collider&) override { ++calls; }
};

struct EngineSide {
    engine::Scene scene;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Collider*> colliders;

    explicit EngineSide(const Workload& w) {
        scene.physics.SetCellSize(4.0f);
        for (std::size_t i = 0; i < w.position.size(); ++i) {
            engine::GameObject& g = scene.CreateObject("sphere");
            g.transform.SetLocalPosition(w.position[i]);
            auto& c = g.AddComponent<engine::SphereCollider>(w.radius[i]);
            c.SetIsTrigger(true);
            g.AddComponent<EnterCounter>();
            objects.push_back(&g);
            colliders.push_back(&c);
        }
        scene.FlushCreated();
    }

    // Pairs that began, this step.
    uint64_t Step(const Workload& w) {
        for (int i : w.moved)
            objects[i]->transform.SetLocalPosition(w.position[i]);
        for (int i : w.off)
            colliders[i]->SetEnabled(false);
        for (int i : w.on)
            colliders[i]->SetEnabled(true);
        const uint64_t before = EnterCounter::calls;
        scene.physics.FixedStep();
        return (EnterCounter::calls - before) / 2;  // each pair calls both sides
    }
};

struct BulletSide {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btSphereShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<uint64_t> touching, next;
    const Workload& w;

    explicit BulletSide(const Workload& workload) : w(workload) {
        world.setForceUpdateAllAabbs(false);
        for (std::size_t i = 0; i < w.position.size(); ++i) {
            shapes.push_back(std::make_unique<btSphereShape>(w.radius[i]));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Vec(w.position[i])));
            o->setUserIndex(static_cast<int>(i));
            if (static_cast<int>(i) < w.movers) {
                o->setActivationState(DISABLE_DEACTIVATION);
                Add(o.get(), true);
            } else {
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                o->setActivationState(ISLAND_SLEEPING);
                Add(o.get(), false);
            }
            objects.push_back(std::move(o));
        }
    }
    ~BulletSide() {
        for (auto& o : objects) {
            if (o->getBroadphaseHandle()) world.removeCollisionObject(o.get());
        }
    }

    static btVector3 Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    void Add(btCollisionObject* o, bool mover) {
        if (mover) {
            world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
        } else {
            world.addCollisionObject(
                o, btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
    }

    uint64_t Step() {
        for (int i : w.moved) {
            btCollisionObject* o = objects[i].get();
            o->getWorldTransform().setOrigin(Vec(w.position[i]));
            if (o->getBroadphaseHandle()) world.updateSingleAabb(o);
        }
        for (int i : w.off)
            world.removeCollisionObject(objects[i].get());
        for (int i : w.on)
            Add(objects[i].get(), true);
        world.computeOverlappingPairs();
        // The pairs in the cache that touch, sorted, against those of the last step.
        next.clear();
        btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
        for (int k = 0; k < pairs.size(); ++k) {
            const int a =
                static_cast<btCollisionObject*>(pairs[k].m_pProxy0->m_clientObject)->getUserIndex();
            const int b =
                static_cast<btCollisionObject*>(pairs[k].m_pProxy1->m_clientObject)->getUserIndex();
            if (!engine::Overlaps(engine::ColliderShape::Sphere(w.position[a], w.radius[a]),
                                  engine::ColliderShape::Sphere(w.position[b], w.radius[b]))) {
                continue;
            }
            next.push_back(static_cast<uint64_t>(std::min(a, b)) << 32 |
                           static_cast<uint64_t>(std::max(a, b)));
        }
        std::sort(next.begin(), next.end());
        uint64_t begun = 0;
        std::size_t j = 0;
        for (uint64_t key : next) {
            while (j < touching.size() && touching[j] < key)
                ++j;
            if (j == touching.size() || touching[j] != key) ++begun;
        }
        touching.swap(next);
        return begun;
    }
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_ContactsBesideBullet(benchmark::State& state) {
    btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree);
    const int n = static_cast<int>(state.range(0));
    Workload workload(n);
    EngineSide ours(workload);
    BulletSide bullet(workload);
    // Warm: every list reaches its working size, and the first contacts are made.
    for (int i = 0; i < std::max(30, 2000000 / n); ++i) {
        workload.Advance();
        ours.Step(workload);
        ours.scene.Step(0.0);
        bullet.Step();
    }
    double oursSeconds = 0, bulletSeconds = 0;
    bench::Allocations oursAllocs, bulletAllocs;
    uint64_t oursBegun = 0, bulletBegun = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        workload.Advance();
        const bench::Allocations a0 = bench::Counted();
        const auto t0 = Clock::now();
        oursBegun += ours.Step(workload);
        const auto t1 = Clock::now();
        const bench::Allocations a1 = bench::Counted();
        const uint64_t b1 = bulletAllocations;
        bulletBegun += bullet.Step();
        const auto t2 = Clock::now();
        oursAllocs += a1 - a0;
        // Bullet's own allocator is its operator new; its calls reach the C heap as well.
        bench::Allocations bulletMade = bench::Counted() - a1;
        bulletMade.news += bulletAllocations - b1;
        bulletAllocs += bulletMade;
        oursSeconds += Seconds(t1 - t0);
        bulletSeconds += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t2 - t0));
        // A frame of no time closes the gaps that switching colliders leaves in the scene's
        // lists, as every frame does in a game.
        ours.scene.Step(0.0);
    }
    if (oursBegun != bulletBegun) state.SkipWithError("the two sides found different contacts");
    const double steps = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds * 1e3 / steps;
    state.counters["bullet_ms"] = bulletSeconds * 1e3 / steps;
    state.counters["bullet/ours"] = bulletSeconds / std::max(oursSeconds, 1e-12);
    bench::ReportAllocations(state, "ours", oursAllocs, steps);
    bench::ReportAllocations(state, "bullet", bulletAllocs, steps);
    state.counters["enters"] = static_cast<double>(oursBegun) / steps;
    // One thread each: the frame's pool is serial unless a bench sets it, so our pair tests
    // do not split here, as Bullet's do not.
    state.counters["pool_threads"] = engine::Workers().Threads();
}
// Time is both sides together; the counters hold each side's share and the ratio.
BENCHMARK(BM_ContactsBesideBullet)
    ->ArgName("colliders")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
