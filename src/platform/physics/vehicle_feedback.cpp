// What the car went through in a physics step, for CarEvents: wheel contacts and skids after the
// wheels' step, touch-downs, and hits of the body found in the world's contacts.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_backend.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {
namespace {

constexpr float kHardLandingSpeed = 3.f;  // m/s into the ground
constexpr float kHardLandingAirTime = 0.25f;
constexpr float kHitSpeedChange = 2.f;    // m/s a contact must cost to count as a hit
constexpr float kCrashSpeedChange = 4.f;  // and to loosen the grip for a moment
constexpr float kHitCooldown = 0.25f;     // one hit per crash, not one per step of it

// m/s of sliding that starts a skid, and how much more makes it a full one.
constexpr float kSkidStart = 1.2f, kSkidRange = 4.f;

}  // namespace

void VehicleController::readWheels(const Chassis& c) {
    Backend& b = *backend_;
    btRaycastVehicle& v = *b.vehicle;
    std::vector<WheelContact>& out = events_.wheelState();
    out.resize(static_cast<size_t>(v.getNumWheels()));
    bool driving = isActiveAndEnabled();
    float along = std::abs(forwardSpeed_);
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const btWheelInfo& w = v.getWheelInfo(i);
        WheelContact& wc = out[static_cast<size_t>(i)];
        wc.grounded = w.m_raycastInfo.m_isInContact;
        if (!wc.grounded) {
            wc.skid = wc.slipSpeed = 0.f;
            continue;
        }
        wc.point = fromBt(w.m_raycastInfo.m_contactPointWS);
        wc.normal = fromBt(w.m_raycastInfo.m_contactNormalWS);
        size_t ray = static_cast<size_t>(i);
        const btCollisionObject* ground = ray < b.raycaster->hits.size() ? b.raycaster->hits[ray] : nullptr;
        wc.surface = ground ? PhysicsWorld::surfaceOf(*ground) : Surface::Road;
        btVector3 rel = w.m_raycastInfo.m_contactPointWS - c.body->getCenterOfMassPosition();
        Vec3 velocity = fromBt(c.body->getVelocityInLocalPoint(rel));
        float sideways = std::abs(glm::dot(velocity, fromBt(w.m_raycastInfo.m_wheelAxleWS)));
        // The tyres do not lock or spin in the wheel model; a hard brake and a launch slide them.
        float locked = driving && brake_ > 0.f && forwardSpeed_ > 3.f ? brake_ * along * 0.35f : 0.f;
        float spin =
            driving && !w.m_bIsFrontWheel ? throttle_ * std::max(0.f, 1.f - along / 8.f) * 3.5f : 0.f;
        wc.slipSpeed = std::sqrt(sideways * sideways + (locked + spin) * (locked + spin));
        wc.skid = std::clamp((wc.slipSpeed - kSkidStart) / kSkidRange, 0.f, 1.f);
    }
}

void VehicleController::detectLanding(const Chassis& c, float dt) {
    int grounded = 0;
    Vec3 point(0.f), normal(0.f);
    for (const WheelContact& w : events_.wheels())
        if (w.grounded) {
            ++grounded;
            point += w.point;
            normal += w.normal;
        }
    if (grounded > 0 && airTime_ >= kHardLandingAirTime) {
        normal = glm::length(normal) > 0.01f ? glm::normalize(normal) : kUp;
        float into = -glm::dot(c.velocity, normal);
        if (into >= kHardLandingSpeed)
            events_.hardLanding.raise(CarLanding{point / static_cast<float>(grounded), into, airTime_});
    }
    groundedWheels_ = grounded;
    airTime_ = grounded > 0 ? 0.f : airTime_ + dt;
}

void VehicleController::detectHits(float dt) {
    Backend& b = *backend_;
    hitCooldown_ = std::max(0.f, hitCooldown_ - dt);
    if (!b.world || !b.chassis || hitCooldown_ > 0.f) return;
    btDispatcher& dispatcher = *b.world->bullet().getDispatcher();
    float mass = std::max(body_ ? body_->mass : 1.f, 1.f);
    CarHit strongest;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        bool first = m.getBody0() == b.chassis;
        if (!first && m.getBody1() != b.chassis) continue;
        const btCollisionObject& other = *(first ? m.getBody1() : m.getBody0());
        if (other.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;
        float total = 0.f, most = -1.f;
        CarHit hit;
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& pt = m.getContactPoint(p);
            float impulse = static_cast<float>(pt.getAppliedImpulse());
            total += impulse;
            if (impulse <= most) continue;
            most = impulse;
            hit.point = fromBt(first ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            hit.normal = fromBt(first ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
        }
        hit.impulse = total;
        hit.speedChange = total / mass;
        if (hit.speedChange <= strongest.speedChange) continue;
        hit.other = Ref<GameObject>(PhysicsWorld::objectOf(other));
        strongest = hit;
    }
    if (strongest.speedChange < kHitSpeedChange) return;
    hitCooldown_ = kHitCooldown;
    // A blow from the side or the front lets the car bounce and spin as it was hit; hitting the
    // ground with the body (a bad landing) keeps the grip that puts it back on its wheels.
    if (strongest.speedChange >= kCrashSpeedChange && std::abs(strongest.normal.y) < 0.7f)
        crashTime_ = kCrashRecovery;
    events_.hit.raise(strongest);
}

}  // namespace sl
