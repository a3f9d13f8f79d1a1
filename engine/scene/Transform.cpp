#include "engine/scene/Transform.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Bits, not values: -0 and +0 compose differently, and a NaN set again is no change.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A column of four floats in one register. The products below are glm's, operation for
// operation in glm's order, one lane per row: the same bits, four rows at a time where glm's
// scalar code does one.
using Lanes = float __attribute__((vector_size(16)));

struct Columns {
    Lanes c[4];
};

Columns Load(const glm::mat4& m) {
    Columns out;
    std::memcpy(&out, &m, sizeof out);
    return out;
}

glm::vec4 Store(Lanes l) {
    return {l[0], l[1], l[2], l[3]};
}

glm::mat4 Store(const Columns& m) {
    return {Store(m.c[0]), Store(m.c[1]), Store(m.c[2]), Store(m.c[3])};
}

glm::vec3 Point(Lanes l) {
    return {l[0], l[1], l[2]};
}

// glm's mat4 * mat4 for one column of the right factor: ((a0 b.x + a1 b.y) + a2 b.z) + a3 b.w.
Lanes Column(const Columns& a, Lanes b) {
    return ((a.c[0] * b[0] + a.c[1] * b[1]) + a.c[2] * b[2]) + a.c[3] * b[3];
}

Columns Product(const Columns& a, const Columns& b) {
    return {{Column(a, b.c[0]), Column(a, b.c[1]), Column(a, b.c[2]), Column(a, b.c[3])}};
}

// glm's mat4 * vec4: (a0 v.x + a1 v.y) + (a2 v.z + a3 v.w).
Lanes Apply(const Columns& a, Lanes v) {
    return (a.c[0] * v[0] + a.c[1] * v[1]) + (a.c[2] * v[2] + a.c[3] * v[3]);
}

Lanes Apply(const glm::mat4& a, const glm::vec3& p) {
    return Apply(Load(a), Lanes{p.x, p.y, p.z, 1.0f});
}

// translate(mat4(1), p) * mat4_cast(q) * scale(mat4(1), s), each factor as glm builds it.
Columns LocalMatrix(const glm::vec3& p, const glm::quat& q, const glm::vec3& s) {
    const Lanes x{1, 0, 0, 0};
    const Lanes y{0, 1, 0, 0};
    const Lanes z{0, 0, 1, 0};
    const Lanes w{0, 0, 0, 1};
    const Columns translate{{x, y, z, ((x * p.x + y * p.y) + z * p.z) + w}};
    const glm::mat3 r = glm::mat3_cast(q);
    const Columns rotate{{Lanes{r[0][0], r[0][1], r[0][2], 0}, Lanes{r[1][0], r[1][1], r[1][2], 0},
                          Lanes{r[2][0], r[2][1], r[2][2], 0}, w}};
    const Columns scale{{x * s.x, y * s.y, z * s.z, w}};
    return Product(Product(translate, rotate), scale);
}

// What WorldInverse made last in one slot. Plain data: a thread's table starts zeroed, every
// slot made for no transform, without a constructor to run.
struct InverseEntry {
    const Transform* of;
    glm::mat4 matrix;
    glm::mat4 inverse;
};
constexpr unsigned kInverseBits = 8;
constexpr std::size_t kInverseEntries = std::size_t{1} << kInverseBits;

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

// The same arithmetic as composing up the chain on every read, so cached and fresh values agree
// to the bit.
void Transform::RefreshMatrix() const {
    const Columns local = LocalMatrix(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    world_.matrix = Store(p ? Product(Load(p->localToWorldMatrix()), local) : local);
    if (p) p->NoteFreshBelow(kMatrix);
    stale_ &= ~kMatrix;
}

void Transform::RefreshPosition() const {
    const Transform* p = parent();
    world_.position = p ? Point(Apply(p->localToWorldMatrix(), localPosition_)) : localPosition_;
    if (p) p->NoteFreshBelow(kPosition);
    stale_ &= ~kPosition;
}

void Transform::RefreshRotation() const {
    const Transform* p = parent();
    world_.rotation = p ? p->rotation() * localRotation_ : localRotation_;
    if (p) p->NoteFreshBelow(kRotation);
    stale_ &= ~kRotation;
}

void Transform::RefreshScale() const {
    const Transform* p = parent();
    world_.scale = p ? p->lossyScale() * localScale_ : localScale_;
    if (p) p->NoteFreshBelow(kScale);
    stale_ &= ~kScale;
}

void Transform::NoteFreshBelow(uint8_t kind) const {
    // Reads may refresh siblings on several threads at once: the parent's mark is set whole.
    // The builtins, not std::atomic_ref: the web build's library has no atomic_ref yet.
    if ((__atomic_load_n(&freshBelow_, __ATOMIC_RELAXED) & kind) == 0)
        __atomic_fetch_or(&freshBelow_, kind, __ATOMIC_RELAXED);
}

const glm::mat4& Transform::WorldInverse() const {
    const glm::mat4& m = localToWorldMatrix();
    // Few transforms are inverted (parents of objects placed in world space), so the inverses
    // live in a small table per thread rather than in every transform. An entry serves while
    // it was made for this transform from the same bits; another transform taking its place
    // costs one inversion more, never a different answer.
    thread_local InverseEntry entries[kInverseEntries];
    const auto at = reinterpret_cast<std::uintptr_t>(this);
    InverseEntry& e = entries[(at * 0x9E3779B97F4A7C15ull) >> (64 - kInverseBits)];
    if (e.of != this || !SameBits(e.matrix, m)) {
        e.of = this;
        e.matrix = m;
        e.inverse = glm::inverse(m);
    }
    return e.inverse;
}

void Transform::Changed(uint8_t own, uint8_t below) {
    // The contacts hear of every change: they may read a plain pose without refreshing it.
    if (contactProxy_ >= 0) owner_->scene().physics.PoseChanged(contactProxy_);
    // What lies below is marked already where this transform held what implies it.
    const uint8_t implied = kMatrix | (below & (kRotation | kScale));
    const bool marked = (stale_ & implied) == implied;
    stale_ |= own;
    if (marked) return;
    // No child has made any of these fresh since they were last marked: nothing to visit.
    if ((freshBelow_ & below) == 0) return;
    freshBelow_ &= static_cast<uint8_t>(~below);
    for (GameObject* child : owner_->children())
        child->transform.Changed(below, below);
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    if (SameBits(localPosition_, value)) return;
    localPosition_ = value;
    Changed(kMatrix | kPosition, kMatrix | kPosition);
}

void Transform::SetLocalRotation(const glm::quat& value) {
    if (SameBits(localRotation_, value)) return;
    localRotation_ = value;
    Changed(kMatrix | kRotation, kMatrix | kPosition | kRotation);
}

void Transform::SetLocalScale(const glm::vec3& value) {
    if (SameBits(localScale_, value)) return;
    localScale_ = value;
    Changed(kMatrix | kScale, kMatrix | kPosition | kScale);
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return Point(Apply(localToWorldMatrix(), local));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return Point(Apply(WorldInverse(), world));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no direction to normalize, so the rotation stays as
    // it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp));
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking straight along up: any right axis perpendicular to forward will do.
        r = glm::cross(glm::vec3(1, 0, 0), f);
        // The X axis fails too when forward lies along it; Z is then perpendicular.
        if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of local X, Y and Z, so +Z ends up facing forward.
    return glm::quat_cast(glm::mat3(r, u, f));
}

glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: Z, then X, then Y.
    return qy * qx * qz;
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& qIn) {
    // Inverse of qy * qx * qz: read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; element (row 1, col 2) is -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    // Near 90 degrees of pitch, Y and Z turn about the same axis, so Y takes the whole turn: (90,
    // 30, 10) comes back as about (90, 20, 0). This branch also keeps a rounded value above 1 out
    // of asin.
    if (std::abs(sx) > 0.99999f) {
        x = std::copysign(glm::half_pi<float>(), sx);
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        // Negative angles move up a turn: -30 becomes 330.
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
