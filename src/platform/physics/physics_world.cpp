#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/colliders.h"

namespace sl {
namespace {

constexpr int kAll = -1;

// Bullet's pools start at 4096 contact manifolds and 4096 collision algorithms, 4.4 MB written
// through at once; a level holds a few of each at a time. Past these, Bullet takes more from its
// allocator (bullet_memory.h), which keeps what it got for the next time.
btDefaultCollisionConstructionInfo smallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Bullet pairs two objects only if each one's mask holds the other's layer, so a new pairing needs
// an entry on both sides: Car lists Trigger and Trigger lists Car. The enum values serve as the
// group bits as they stand.
int layerMaskFor(CollisionLayer layer) {
    using L = CollisionLayer;
    auto bit = [](L l) { return static_cast<int>(l); };
    switch (layer) {
        case L::Track:
            return bit(L::Car) | bit(L::Default) | bit(L::Prop);
        case L::Car:
            return bit(L::Track) | bit(L::Car) | bit(L::Default) | bit(L::Prop) | bit(L::Trigger);
        case L::Prop:
            return bit(L::Car) | bit(L::Default);
        case L::Trigger:
            return bit(L::Car) | bit(L::Default);
        case L::Default:
            return kAll;
    }
    return kAll;
}

bool isTrigger(Component& c) {
    if (auto* b = dynamic_cast<BoxCollider*>(&c)) return b->isTrigger;
    if (auto* m = dynamic_cast<MeshCollider*>(&c)) return m->isTrigger;
    return false;
}

float frictionOf(Component& c) {
    if (auto* b = dynamic_cast<BoxCollider*>(&c)) return b->friction;
    if (auto* m = dynamic_cast<MeshCollider*>(&c)) return m->friction;
    return 0.5f;
}

float bouncinessOf(Component& c) {
    if (auto* b = dynamic_cast<BoxCollider*>(&c)) return b->bounciness;
    if (auto* m = dynamic_cast<MeshCollider*>(&c)) return m->bounciness;
    return 0.f;
}

Surface colliderSurface(Component& c) {
    if (auto* b = dynamic_cast<BoxCollider*>(&c)) return b->surface;
    if (auto* m = dynamic_cast<MeshCollider*>(&c)) return m->surface;
    return Surface::Road;
}

// The nearest RigidBody on the collider's object or above it.
RigidBody* owningBody(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent())
        if (RigidBody* b = o->get<RigidBody>()) return b;
    return nullptr;
}

}  // namespace

struct PhysicsWorld::Impl {
    struct BodyReg;
    // Pending has no Bullet side yet. Static and Trigger own an object in `object3d`, while InBody
    // is only a child shape in the compound of `body`.
    enum class ColliderState { Pending, Static, Trigger, InBody };

    // What a Bullet object belongs to, reached through its user pointer.
    struct Owner {
        GameObject* object = nullptr;
        // Stays null for static colliders and zones, which is how collectTriggerEvents() tells
        // bodies from everything else.
        BodyReg* body = nullptr;
        Surface surface = Surface::Road;
    };

    // The local pose of an object or one of its ancestors, as it was when a world pose was taken.
    struct LocalPose {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    // `shape` must outlive `object3d`, and `offsetChild` and `triangles` must outlive `shape`,
    // because Bullet keeps plain pointers to them.
    struct ColliderReg {
        Ref<Component> component;
        Ref<GameObject> object;
        ColliderState state = ColliderState::Pending;
        BodyReg* body = nullptr;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionShape> offsetChild;  // the box inside `shape` when it sits off centre
        std::unique_ptr<btTriangleMesh> triangles;
        std::unique_ptr<btCollisionObject> object3d;  // static or ghost
        Owner owner;
        uint64_t id = 0;
        btTransform lastPose;
        std::vector<LocalPose> poseChain;  // triggers: the object and its ancestors when lastPose was taken
        std::vector<std::pair<uint64_t, Ref<GameObject>>> inside;  // triggers: bodies inside, by id
    };

    // `body` is declared after the shapes and the motion state it points to, so it is destroyed
    // before them.
    struct BodyReg {
        Ref<RigidBody> component;
        Ref<GameObject> object;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionShape> fallback;  // for a body without colliders
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        Owner owner;
        uint64_t id = 0;
        // True from the start, so the first flush after registration builds the body.
        bool dirty = true;
    };

    Engine& engine;
    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btGhostPairCallback ghostCallback;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<ColliderReg>> colliders;
    std::vector<std::unique_ptr<BodyReg>> bodies;
    std::vector<PhysicsStepHook*> hooks;
    uint64_t nextId = 1;
    bool pending = false;

    explicit Impl(Engine& e) : engine(e) {
        // Ghost objects learn of their overlaps through this callback; without it their lists stay
        // empty and no zone fires.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Room for the busiest steps up front: the first zone the car reaches, or the first object
        // with many components it touches, would otherwise grow them in the middle of a drive.
        scratchManifolds.reserve(16);
        scratchEvents.reserve(32);
        scratchEnters.reserve(32);
        scratchInside.reserve(16);
        scratchTargets.reserve(64);
    }
    ~Impl() { clear(); }

    void clear() {
        for (auto& c : colliders) removeCollider(*c);
        colliders.clear();
        for (auto& b : bodies) removeBody(*b);
        bodies.clear();
    }

    ColliderReg* findCollider(Component& c) {
        for (auto& r : colliders)
            if (r->component.unchecked() == &c) return r.get();
        return nullptr;
    }
    BodyReg* findBody(RigidBody& b) {
        for (auto& r : bodies)
            if (r->component.unchecked() == &b) return r.get();
        return nullptr;
    }

    // A collider's shape in its own object's frame, with the object's world scale baked in.
    std::unique_ptr<btCollisionShape> makeShape(ColliderReg& reg, Vec3 scale, bool forDynamic) {
        Component& c = *reg.component;
        if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
            Vec3 half = glm::max(glm::abs(box->size * scale) * 0.5f, Vec3(0.005f));
            auto shape = std::make_unique<btBoxShape>(toBt(half));
            if (box->center == Vec3(0.f)) return shape;
            auto compound = std::make_unique<btCompoundShape>();
            btTransform t(btQuaternion::getIdentity(), toBt(box->center * scale));
            // A compound does not own its children: the collider keeps the box alive.
            reg.offsetChild = std::move(shape);
            compound->addChildShape(t, reg.offsetChild.get());
            return compound;
        }
        auto* meshCollider = dynamic_cast<MeshCollider*>(&c);
        if (!meshCollider || !meshCollider->mesh || meshCollider->mesh->indices.size() < 3) return nullptr;
        const TriangleMesh& mesh = *meshCollider->mesh;
        if (forDynamic) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vec3& p : mesh.positions) hull->addPoint(toBt(p * scale), false);
            hull->recalcLocalAabb();
            return hull;
        }
        reg.triangles = std::make_unique<btTriangleMesh>();
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            reg.triangles->addTriangle(toBt(mesh.positions[mesh.indices[i]] * scale),
                                       toBt(mesh.positions[mesh.indices[i + 1]] * scale),
                                       toBt(mesh.positions[mesh.indices[i + 2]] * scale));
        return std::make_unique<btBvhTriangleMeshShape>(reg.triangles.get(), true);
    }

    // Builds a collider that has its own Bullet object: a ghost for a trigger, a static object
    // otherwise. The scale is baked in now. A static collider also keeps the pose it has here,
    // since only triggers are moved later by syncKinematicAndTriggers().
    void createStandalone(ColliderReg& reg) {
        GameObject& o = *reg.object;
        bool trigger = isTrigger(*reg.component);
        reg.shape = makeShape(reg, o.transform().lossyScale(), false);
        // The state is still Pending here, so a later flush tries again.
        if (!reg.shape) return;
        std::unique_ptr<btCollisionObject> obj;
        if (trigger) {
            reg.inside.reserve(4);  // taken at load, not when the first body drives in
            obj = std::make_unique<btPairCachingGhostObject>();
            // Contacts are still computed, which touching() relies on, but they push nothing.
            obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        } else {
            obj = std::make_unique<btCollisionObject>();
            obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
            obj->setFriction(frictionOf(*reg.component));
            obj->setRestitution(bouncinessOf(*reg.component));
        }
        obj->setCollisionShape(reg.shape.get());
        // `poseChain` is left empty, so the next sync fills it and compares the world pose once.
        reg.lastPose = poseOf(o);
        obj->setWorldTransform(reg.lastPose);
        reg.owner.object = &o;
        reg.owner.surface = colliderSurface(*reg.component);
        obj->setUserPointer(&reg.owner);
        CollisionLayer layer = trigger ? CollisionLayer::Trigger : CollisionLayer::Track;
        world.addCollisionObject(obj.get(), static_cast<int>(layer), layerMaskFor(layer));
        reg.object3d = std::move(obj);
        reg.state = trigger ? ColliderState::Trigger : ColliderState::Static;
    }

    // Leaves the world first, then frees the shape, then the box and triangles that the shape
    // points to. Bodies inside a trigger are forgotten without an exit event. The registration
    // ends up as good as new and may be built again.
    void removeCollider(ColliderReg& reg) {
        if (reg.object3d) world.removeCollisionObject(reg.object3d.get());
        reg.object3d.reset();
        reg.shape.reset();
        reg.offsetChild.reset();
        reg.triangles.reset();
        reg.inside.clear();
        reg.poseChain.clear();
        // The compound was built with this shape, so the body has to be rebuilt by the next flush.
        if (reg.state == ColliderState::InBody && reg.body) reg.body->dirty = true;
        reg.body = nullptr;
        reg.state = ColliderState::Pending;
    }

    static btTransform poseOf(GameObject& o) {
        return btTransform(toBt(o.transform().rotation()), toBt(o.transform().position()));
    }

    // Bullet puts a body's origin at its centre of mass, the engine at the object's position. An
    // unrotated object at (0, 2, 0) with centre of mass (0, -0.5, 0) gives a Bullet origin of (0,
    // 1.5, 0). syncDynamicToObjects() does the reverse.
    btTransform bodyPose(BodyReg& b) {
        btTransform t = poseOf(*b.object);
        t.setOrigin(t * toBt(b.component->centerOfMass));
        return t;
    }

    // Takes the body out of the world before freeing what it points to. Its colliders lose their
    // shapes and go back to Pending, so buildBody() or a later flush can pick them up again. It
    // does nothing harmful on a body that was not built yet.
    void removeBody(BodyReg& b) {
        if (b.body) {
            world.removeRigidBody(b.body.get());
            if (RigidBody* rb = b.component.get()) rb->backendBody = nullptr;
        }
        b.body.reset();
        b.motion.reset();
        if (b.compound)
            for (int i = b.compound->getNumChildShapes() - 1; i >= 0; --i)
                b.compound->removeChildShapeByIndex(i);
        b.compound.reset();
        for (auto& c : colliders)
            if (c->body == &b) {
                c->shape.reset();
                c->offsetChild.reset();
                c->triangles.reset();
                c->body = nullptr;
                c->state = ColliderState::Pending;
            }
        // Zones forget the body here, so its id causes no exit event later.
        for (auto& c : colliders) std::erase_if(c->inside, [&](auto& entry) { return entry.first == b.id; });
    }

    // Replaces the whole Bullet body from the current colliders and settings. Motion survives:
    // velocities come from the old Bullet body if there is one, else from those stored on the
    // component, as after bodyDisabled(). They must be read before removeBody() destroys the old
    // body.
    void buildBody(BodyReg& b) {
        RigidBody& rb = *b.component;
        btVector3 velocity(0, 0, 0), spin(0, 0, 0);
        if (b.body) {
            velocity = b.body->getLinearVelocity();
            spin = b.body->getAngularVelocity();
        } else {
            velocity = toBt(rb.storedVelocity);
            spin = toBt(rb.storedAngularVelocity);
        }
        uint64_t keepId = b.id;
        removeBody(b);
        b.id = keepId;
        b.compound = std::make_unique<btCompoundShape>();
        Transform& bodyTransform = b.object->transform();
        Quat inverseRotation = glm::inverse(bodyTransform.rotation());
        float bounciness = 0.f;
        for (auto& c : colliders) {
            // removeBody() has just set this body's own colliders back to Pending, so old and new
            // ones are both found here. Triggers are left out because they are ghosts of their
            // own.
            if (c->state != ColliderState::Pending || !c->component || isTrigger(*c->component)) continue;
            // The nearest body wins, so a collider under a nested body is not taken by the outer
            // one.
            if (owningBody(*c->object) != &rb) continue;
            c->shape = makeShape(*c, c->object->transform().lossyScale(), true);
            if (!c->shape) continue;
            // Pose of the collider as seen from the body, with the scale already in the shape. The
            // compound's origin is the centre of mass, hence the subtraction below: collider at
            // (3, 1, 0), body at (1, 1, 0), centre of mass (0, -0.5, 0) and no rotation put the
            // child at (2, 0.5, 0).
            Vec3 local = inverseRotation * (c->object->transform().position() - bodyTransform.position());
            Quat localRotation = inverseRotation * c->object->transform().rotation();
            btTransform child(toBt(localRotation), toBt(local - rb.centerOfMass));
            b.compound->addChildShape(child, c->shape.get());
            // Bullet has one restitution for the whole body, so the bounciest collider sets it.
            // The colliders' friction is not used for bodies; they get the fixed value below.
            bounciness = std::max(bounciness, bouncinessOf(*c->component));
            c->state = ColliderState::InBody;
            c->body = &b;
        }
        if (b.compound->getNumChildShapes() == 0) {
            // A body without colliders still falls: give it a small sphere so it has inertia.
            b.fallback = std::make_unique<btSphereShape>(0.25f);
            b.compound->addChildShape(btTransform::getIdentity(), b.fallback.get());
        }
        // Bullet treats a mass of zero as a static object, so a body keeps at least 0.01.
        float mass = std::max(rb.mass, 0.01f);
        btVector3 inertia(0, 0, 0);
        b.compound->calculateLocalInertia(mass, inertia);
        // Bullet reads zero inertia as infinite, so no torque can turn the body; the angular
        // factor below blocks rotation as well.
        if (rb.freezeRotation) inertia = btVector3(0, 0, 0);
        b.motion = std::make_unique<btDefaultMotionState>(bodyPose(b));
        btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), b.compound.get(), inertia);
        info.m_friction = 0.6f;
        info.m_restitution = bounciness;
        info.m_linearDamping = 0.02f;
        info.m_angularDamping = 0.1f;
        b.body = std::make_unique<btRigidBody>(info);
        // Keeps Bullet from putting a resting body to sleep.
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.owner.object = b.object.get();
        b.owner.body = &b;
        b.body->setUserPointer(&b.owner);
        if (rb.freezeRotation) b.body->setAngularFactor(0.f);
        // The kinematic flag has to be set before the body is added, because Bullet looks at it
        // then, for instance when handing out gravity.
        applyKinematic(b);
        world.addRigidBody(b.body.get(), static_cast<int>(rb.layer), layerMaskFor(rb.layer));
        // A kinematic body follows its object and keeps the zero velocity that applyKinematic()
        // gave it.
        if (!rb.isKinematic()) {
            b.body->setLinearVelocity(velocity);
            b.body->setAngularVelocity(spin);
        }
        // A new address after each rebuild, so it has to be set again each time.
        rb.backendBody = b.body.get();
        b.dirty = false;
    }

    // Switches a built body between following its object and being simulated. Called for new
    // bodies and, through kinematicChanged(), for a body already in the world.
    void applyKinematic(BodyReg& b) {
        btRigidBody& body = *b.body;
        if (b.component->isKinematic()) {
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setGravity(world.getGravity());  // a body added as kinematic got none
            // The object may have moved since the last sync, so the simulation starts from its
            // present pose. The motion state gets the same pose so that the two agree.
            body.setWorldTransform(bodyPose(b));
            body.getMotionState()->setWorldTransform(bodyPose(b));
        }
        body.setActivationState(DISABLE_DEACTIVATION);
    }

    // Brings the Bullet side up to date in three passes: drop dead colliders, build standalone
    // ones and mark bodies, then rebuild the marked bodies. The order matters, since the first two
    // passes decide which bodies are dirty.
    void flush() {
        if (!pending) return;
        pending = false;
        // The pass below dereferences the object of each Pending collider, so the dead ones have
        // to be gone by then.
        std::erase_if(colliders, [&](auto& c) {
            if (c->component && c->object) return false;
            removeCollider(*c);
            return true;
        });
        for (auto& c : colliders) {
            if (c->state != ColliderState::Pending) continue;
            RigidBody* rb = owningBody(*c->object);
            if (!rb) {
                createStandalone(*c);
            } else if (isTrigger(*c->component)) {
                createStandalone(*c);  // a trigger carried by a body follows its object
            } else if (BodyReg* b = findBody(*rb)) {
                // The collider is not built here; buildBody() collects it. If its body is not
                // registered, it stays Pending until bodyEnabled() sets `pending` again.
                b->dirty = true;
            }
        }
        for (auto& b : bodies)
            if (b->dirty && b->component && b->object) buildBody(*b);
    }

    void syncKinematicAndTriggers() {
        for (auto& b : bodies) {
            if (!b->body || !b->component->isKinematic()) continue;
            btTransform t = bodyPose(*b);
            // Bullet reads a kinematic body's pose from its motion state during a step and derives
            // its velocity from the movement, so that it can push what it touches.
            b->body->getMotionState()->setWorldTransform(t);
            b->body->setWorldTransform(t);
        }
        for (auto& c : colliders) {
            if (c->state != ColliderState::Trigger || !c->object3d || !c->object) continue;
            // A world pose follows from the local poses up the tree: where none of them changed, it
            // did not either, and most zones never move.
            if (sameLocalPoses(*c->object, c->poseChain)) continue;
            btTransform t = poseOf(*c->object);
            takeLocalPoses(*c->object, c->poseChain);
            // Local poses can change and still give the same world pose; then Bullet needs no
            // update.
            if (t == c->lastPose) continue;
            c->lastPose = t;
            c->object3d->setWorldTransform(t);
            world.updateSingleAabb(c->object3d.get());
        }
    }

    // Compares the chain from the object up to the root with the one noted earlier. The
    // transform's address is part of it, so a new parent counts as a change even when all the
    // numbers match.
    static bool sameLocalPoses(GameObject& o, const std::vector<LocalPose>& chain) {
        size_t i = 0;
        for (const Transform* t = &o.transform(); t; t = t->parent(), ++i) {
            if (i >= chain.size()) return false;
            const LocalPose& p = chain[i];
            if (p.transform != t || p.position != t->localPosition || p.rotation != t->localRotation ||
                p.scale != t->localScale)
                return false;
        }
        // A shorter chain is a change too: an object detached from its only parent stops at i = 1
        // against a noted length of 2.
        return i == chain.size();
    }

    static void takeLocalPoses(GameObject& o, std::vector<LocalPose>& chain) {
        chain.clear();
        for (const Transform* t = &o.transform(); t; t = t->parent())
            chain.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }

    // Skips kinematic bodies, whose objects lead. Taking the rotated centre of mass off the Bullet
    // origin gives back the object's position: 1.5 - (-0.5) = 2 in the example at bodyPose().
    void syncDynamicToObjects() {
        for (auto& b : bodies) {
            if (!b->body || b->component->isKinematic() || !b->object) continue;
            const btTransform& t = b->body->getWorldTransform();
            Quat rotation = fromBt(t.getRotation());
            Vec3 position = fromBt(t.getOrigin()) - rotation * b->component->centerOfMass;
            b->object->transform().setPositionAndRotation(position, rotation);
        }
    }

    struct TriggerEvent {
        bool enter;
        Ref<GameObject> zone;
        Ref<GameObject> other;
        // Serves as an address to look up, since a handler may have freed the registration;
        // stillRegistered() must find it before it is dereferenced.
        ColliderReg* reg;
    };

    // Work lists of a step, kept so that a step takes no heap memory once they have grown.
    btManifoldArray scratchManifolds;
    std::vector<TriggerEvent> scratchEvents, scratchEnters;
    std::vector<std::pair<uint64_t, Ref<GameObject>>> scratchInside;
    std::vector<Ref<Component>> scratchTargets;

    // A broadphase pair only says that the bounding boxes overlap, so real contact points are
    // asked for. A gap of up to 0.02 still counts as touching.
    bool touching(btCollisionObject* a, btCollisionObject* b) {
        btBroadphasePair* pair =
            world.getPairCache()->findPair(a->getBroadphaseHandle(), b->getBroadphaseHandle());
        // Without an algorithm the narrow phase has not handled this pair, so there are no
        // contacts to read.
        if (!pair || !pair->m_algorithm) return false;
        btManifoldArray& manifolds = scratchManifolds;
        manifolds.resize(0);  // keeps its memory, unlike clear()
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            for (int p = 0; p < manifolds[i]->getNumContacts(); ++p)
                if (manifolds[i]->getContactPoint(p).getDistance() <= 0.02f) return true;
        return false;
    }

    // Exits first, then enters, into `events`. The work lists are kept from step to step.
    void collectTriggerEvents(std::vector<TriggerEvent>& events) {
        // `events` doubles as the list of exits, and the enters are appended at the end.
        std::vector<TriggerEvent>& exits = events;
        std::vector<TriggerEvent>& enters = scratchEnters;
        exits.clear();
        enters.clear();
        for (auto& c : colliders) {
            if (c->state != ColliderState::Trigger || !c->object3d) continue;
            auto* ghost = static_cast<btPairCachingGhostObject*>(c->object3d.get());
            std::vector<std::pair<uint64_t, Ref<GameObject>>>& now = scratchInside;
            now.clear();
            for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
                btCollisionObject* other = ghost->getOverlappingObject(i);
                auto* owner = static_cast<Owner*>(other->getUserPointer());
                // Static colliders and other zones have no body and are passed over, so only
                // bodies set off a zone.
                if (!owner || !owner->body || !owner->object) continue;
                // A zone on the same object as the body does not report that body.
                if (owner->object == c->object.get()) continue;
                if (!touching(ghost, other)) continue;
                now.emplace_back(owner->body->id, Ref<GameObject>(owner->object));
            }
            // Ids follow the order of registration, so sorting makes the order of events
            // independent of the order in Bullet's list.
            std::sort(now.begin(), now.end(), [](auto& a, auto& b) { return a.first < b.first; });
            now.erase(
                std::unique(now.begin(), now.end(), [](auto& a, auto& b) { return a.first == b.first; }),
                now.end());
            auto has = [](auto& list, uint64_t id) {
                return std::any_of(list.begin(), list.end(), [&](auto& e) { return e.first == id; });
            };
            // Compares the previous step with this one by id: with {3, 5} before and {5, 8} now, 3
            // exits, 8 enters and 5 says nothing.
            for (auto& was : c->inside)
                if (!has(now, was.first)) exits.push_back({false, c->object, was.second, c.get()});
            for (auto& is : now)
                if (!has(c->inside, is.first)) enters.push_back({true, c->object, is.second, c.get()});
            c->inside.assign(now.begin(), now.end());
        }
        exits.insert(exits.end(), enters.begin(), enters.end());
    }

    // Compares addresses first and reads the registration only once it is found in the list, so a
    // freed pointer is harmless here. A zone that was disabled fails the test as well.
    bool stillRegistered(ColliderReg* reg) {
        for (auto& c : colliders)
            if (c.get() == reg)
                return c->state == ColliderState::Trigger && c->component &&
                       c->component->isActiveAndEnabled();
        return false;
    }

    void deliver(GameObject& to, GameObject& other, bool enter) {
        if (!to.alive() || !other.alive()) return;
        // Copy the list: a handler may add components.
        std::vector<Ref<Component>>& targets = scratchTargets;
        targets.clear();
        for (auto& comp : to.components()) targets.emplace_back(comp.get());
        for (auto& t : targets) {
            Component* comp = t.get();
            // Any handler may destroy a component or either object, so all three are tested again
            // before each call.
            if (!comp || !to.alive() || !other.alive()) continue;
            if (enter)
                comp->OnTriggerEnter(other);
            else
                comp->OnTriggerExit(other);
        }
    }

    // Collects all events before calling the first handler, because handlers may add or remove
    // colliders and so change the list being walked.
    void deliverTriggerEvents() {
        std::vector<TriggerEvent>& events = scratchEvents;
        collectTriggerEvents(events);
        for (auto& ev : events) {
            // A zone switched off or destroyed by an earlier handler of this step says nothing more.
            if (!stillRegistered(ev.reg)) continue;
            GameObject* zone = ev.zone.get();
            GameObject* other = ev.other.get();
            if (!zone || !other) continue;
            deliver(*zone, *other, ev.enter);
            // The zone's components hear first, then the body's. The zone's handlers may have
            // destroyed either object, hence the second test.
            if (ev.zone && ev.other) deliver(*other, *zone, ev.enter);
        }
    }

    // Registrations and poses go in before the simulation. Object transforms are written back
    // before the after-hooks and trigger handlers run, so both see where the step has left things.
    void step(float dt) {
        flush();
        syncKinematicAndTriggers();
        // By index, because a hook that adds another would invalidate iterators; the new one still
        // gets its turn in this loop.
        for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->beforePhysicsStep(dt);
        // With zero substeps Bullet takes a single step of exactly dt, with no time left over and
        // no interpolation. The engine's fixed step alone sets the pace.
        world.stepSimulation(dt, 0, dt);
        syncDynamicToObjects();
        for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->afterPhysicsStep(dt);
        deliverTriggerEvents();
    }
};

// The comma expression makes install() run before Impl, whose Bullet members allocate as they are
// constructed.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : impl_((bullet_memory::install(), std::make_unique<Impl>(engine))) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::of(Engine& engine) {
    return engine.system<PhysicsWorld>();
}

void PhysicsWorld::fixedStep(Engine&, float dt) {
    impl_->step(dt);
    ++steps_;
}

void PhysicsWorld::sceneWillUnload(Engine&) {
    // Objects that survive the load keep their registration; the rest leave as they are destroyed.
    impl_->pending = true;
}

// Only registers; nothing is built until the next flush. Colliders and bodies enabled before it
// can therefore come in any order. Enabling the same collider twice has no effect.
void PhysicsWorld::colliderEnabled(Component& collider) {
    if (impl_->findCollider(collider)) return;
    auto reg = std::make_unique<Impl::ColliderReg>();
    reg->component = Ref<Component>(&collider);
    reg->object = Ref<GameObject>(&collider.gameObject());
    reg->id = impl_->nextId++;
    impl_->colliders.push_back(std::move(reg));
    impl_->pending = true;
}

// Works at once rather than at the next flush, and sends no exit events for bodies inside a
// trigger.
void PhysicsWorld::colliderDisabled(Component& collider) {
    auto& list = impl_->colliders;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->component.unchecked() == &collider) {
            impl_->removeCollider(*list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            // If the collider was part of a body, that body is now dirty and needs a flush.
            impl_->pending = true;
            return;
        }
}

void PhysicsWorld::bodyEnabled(RigidBody& body) {
    if (impl_->findBody(body)) return;
    auto reg = std::make_unique<Impl::BodyReg>();
    reg->component = Ref<RigidBody>(&body);
    reg->object = Ref<GameObject>(&body.gameObject());
    reg->id = impl_->nextId++;
    impl_->bodies.push_back(std::move(reg));
    impl_->pending = true;
}

// Saves the velocities before the Bullet body goes, so that enabling it again continues the
// motion. The body's colliders return to Pending.
void PhysicsWorld::bodyDisabled(RigidBody& body) {
    auto& list = impl_->bodies;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->component.unchecked() == &body) {
            if (list[i]->body) {
                body.storedVelocity = fromBt(list[i]->body->getLinearVelocity());
                body.storedAngularVelocity = fromBt(list[i]->body->getAngularVelocity());
            }
            impl_->removeBody(*list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            impl_->pending = true;
            return;
        }
}

// Before the first build there is nothing to switch, as buildBody() reads the flag itself.
void PhysicsWorld::kinematicChanged(RigidBody& body) {
    if (Impl::BodyReg* b = impl_->findBody(body))
        if (b->body) impl_->applyKinematic(*b);
}

// Moves the object first, because bodyPose() reads from it. Without the Bullet update, the next
// step would write a dynamic body's old pose back over the new one. Velocity and pending forces
// are dropped, so the body arrives at rest.
void PhysicsWorld::teleport(RigidBody& body, Vec3 position, Quat rotation) {
    body.transform().setPositionAndRotation(position, rotation);
    Impl::BodyReg* b = impl_->findBody(body);
    if (!b || !b->body) return;
    btTransform t = impl_->bodyPose(*b);
    b->body->setWorldTransform(t);
    b->body->getMotionState()->setWorldTransform(t);
    // Bullet keeps a separate pose for interpolation, which would otherwise still hold the old
    // place.
    b->body->setInterpolationWorldTransform(t);
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->clearForces();
}

// Hooks run in the order added, and a second add is ignored so that none runs twice per step. The
// world does not own them, so a hook must be removed before it is destroyed.
void PhysicsWorld::addHook(PhysicsStepHook& hook) {
    if (std::find(impl_->hooks.begin(), impl_->hooks.end(), &hook) == impl_->hooks.end())
        impl_->hooks.push_back(&hook);
}

void PhysicsWorld::removeHook(PhysicsStepHook& hook) {
    std::erase(impl_->hooks, &hook);
}

// Lets a caller raycast or ask for a Bullet body right after enabling things, without waiting for
// a step.
void PhysicsWorld::flushPending() {
    impl_->flush();
}

// `hit` is written only when something is struck. Its distance is measured from `from`: a ray from
// (0, 5, 0) down to a surface at y = 1 gives 4.
bool PhysicsWorld::raycast(Vec3 from, Vec3 to, int mask, RayHit& hit) {
    btCollisionWorld::ClosestRayResultCallback cb(toBt(from), toBt(to));
    // With all group bits set, no object's own mask turns the ray away as long as that mask is not
    // empty; `mask` alone picks the layers.
    cb.m_collisionFilterGroup = kAll;
    cb.m_collisionFilterMask = mask;
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on large boxes
    impl_->world.rayTest(toBt(from), toBt(to), cb);
    if (!cb.hasHit()) return false;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld);
    hit.distance = glm::length(hit.point - from);
    auto* owner = static_cast<Impl::Owner*>(cb.m_collisionObject->getUserPointer());
    // For a collider in a body this is the body's object, not the child that holds the collider.
    hit.object = owner ? owner->object : nullptr;
    return true;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
    return impl_->world;
}

// Relies on the user pointer being null or an Owner, so objects added through bullet() must not
// store anything else there.
GameObject* PhysicsWorld::objectOf(const btCollisionObject& object) {
    auto* owner = static_cast<const Impl::Owner*>(object.getUserPointer());
    return owner ? owner->object : nullptr;
}

// buildBody() leaves the owner's surface at its default, so bodies report Road whatever their
// colliders say.
Surface PhysicsWorld::surfaceOf(const btCollisionObject& object) {
    auto* owner = static_cast<const Impl::Owner*>(object.getUserPointer());
    return owner ? owner->surface : Surface::Road;
}

// Null for an unregistered body and before its first build. A rebuild replaces the Bullet body, so
// the pointer must not be kept across a flush.
btRigidBody* PhysicsWorld::bulletBody(RigidBody& body) {
    Impl::BodyReg* b = impl_->findBody(body);
    return b ? b->body.get() : nullptr;
}

// Colliders inside bodies and those still waiting for a flush are not counted.
size_t PhysicsWorld::staticColliderCount() const {
    return static_cast<size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](auto& c) {
        return c->state == Impl::ColliderState::Static;
    }));
}
// Counts built bodies only, so a freshly registered one shows up after the next flush.
size_t PhysicsWorld::bodyCount() const {
    return static_cast<size_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                             [](auto& b) { return b->body != nullptr; }));
}
size_t PhysicsWorld::triggerCount() const {
    return static_cast<size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](auto& c) {
        return c->state == Impl::ColliderState::Trigger;
    }));
}

}  // namespace sl
