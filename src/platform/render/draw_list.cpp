#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace sl {

// Reads the planes straight out of the matrix. Clip space keeps a point when -w <= x <= w, so row3
// + row0 >= 0 is one side and row3 - row0 >= 0 the other, and likewise for y and z. The normals
// point inwards. glm indexes by column first, hence each row is gathered across m[0] to m[3].
FrustumPlanes frustumOf(const Mat4& m) {
    FrustumPlanes f;
    Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    f.planes[0] = row3 + row0;
    f.planes[1] = row3 - row0;
    f.planes[2] = row3 + row1;
    f.planes[3] = row3 - row1;
    f.planes[4] = row3 + row2;
    f.planes[5] = row3 - row2;
    for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

bool FrustumPlanes::intersects(Vec3 lo, Vec3 hi) const {
    for (const Vec4& p : planes) {
        Vec3 n(p);
        // The corner furthest along the inward normal: if even that one is behind the plane, the
        // whole box is. A box near an edge of the frustum can lie outside without being behind a
        // single plane; it passes, which costs a draw but loses nothing visible.
        Vec3 far{n.x >= 0 ? hi.x : lo.x, n.y >= 0 ? hi.y : lo.y, n.z >= 0 ? hi.z : lo.z};
        if (glm::dot(n, far) + p.w < 0.f) return false;
    }
    return true;
}

std::vector<const Camera*> activeCameras(const Engine& engine) {
    std::vector<const Camera*> cams;
    activeCameras(engine, cams);
    return cams;
}

void activeCameras(const Engine& engine, std::vector<const Camera*>& cams) {
    cams.clear();
    for (auto& o : engine.objects()) {
        if (!o->alive() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (auto* cam = exactly<Camera>(*c); cam && cam->alive() && cam->enabled()) cams.push_back(cam);
    }
    // A stable insertion sort: cameras are few, and stable_sort would take a buffer from the heap.
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t k = i; k > 0 && cams[k - 1]->depth > cams[k]->depth; --k) std::swap(cams[k - 1], cams[k]);
}

CameraView viewOf(const Camera& camera, float aspect) {
    CameraView v;
    v.camera = &camera;
    const Transform& t = camera.transform();
    v.position = t.position();
    Quat r = t.rotation();
    v.view = glm::lookAt(v.position, v.position + r * kForward, r * kUp);
    v.projection = glm::perspective(glm::radians(camera.fieldOfView), std::max(aspect, 0.01f),
                                    camera.nearClip, camera.farClip);
    v.viewProjection = v.projection * v.view;
    v.forward = glm::normalize(r * kForward);
    v.focus = v.position + v.forward * 18.f;
    v.farClip = camera.farClip;
    return v;
}

SunLight sunOf(const Engine& engine) {
    SunLight sun;
    for (auto& o : engine.objects()) {
        if (!o->alive() || !o->activeInHierarchy()) continue;
        if (const Light* l = o->get<Light>(); l && l->enabled() && l->type == Light::Type::Directional) {
            sun.direction = glm::normalize(o->transform().forward());
            sun.color = l->color;
            sun.intensity = l->intensity;
            return sun;
        }
    }
    sun.direction = glm::normalize(sun.direction);
    return sun;
}

Mat4 shadowMatrix(const SunLight& sun, Vec3 focus, float radius, float snap) {
    // lookAt breaks down when up is parallel to the view direction, so a near-vertical sun takes z
    // as up.
    Vec3 up = std::fabs(sun.direction.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // By default, whole shadow texels of a 2048 map.
    float texel = snap > 0.f ? snap : radius * 2.f / 2048.f;
    // Looking from the world origin makes this a pure rotation, so the snapping grid is fixed in
    // the world and does not slide with the focus. With a step of 0.5, floor takes -1.3 to -1.5.
    Mat4 look = glm::lookAt(Vec3(0.f), sun.direction, up);
    Vec3 ls = Vec3(look * Vec4(focus, 1.f));
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    // Along the light only the depth range moves; snapped too, so the box stands still between steps.
    ls.z = std::floor(ls.z / texel) * texel;
    Vec3 snapped = Vec3(glm::inverse(look) * Vec4(ls, 1.f));
    // The eye stands 3 radii back and the range ends at 6, so the focus sits mid-depth: radius 44
    // puts the eye 132 away in a box 264 deep. This needs a sun.direction of unit length, as sunOf
    // returns it.
    Mat4 view = glm::lookAt(snapped - sun.direction * radius * 3.f, snapped, up);
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 6.f);
    return proj * view;
}

void worldBounds(const Mesh& mesh, const Mat4& m, Vec3& lo, Vec3& hi) {
    Vec3 c = (mesh.boundsMin + mesh.boundsMax) * 0.5f, e = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    Vec3 wc = Vec3(m * Vec4(c, 1.f));
    // Absolute values add up the reach of each turned half axis, so the eight corners need no
    // transforming: half sizes (2, 1, 5) turned 90 degrees about y become (5, 1, 2).
    Vec3 we{std::fabs(m[0][0]) * e.x + std::fabs(m[1][0]) * e.y + std::fabs(m[2][0]) * e.z,
            std::fabs(m[0][1]) * e.x + std::fabs(m[1][1]) * e.y + std::fabs(m[2][1]) * e.z,
            std::fabs(m[0][2]) * e.x + std::fabs(m[1][2]) * e.y + std::fabs(m[2][2]) * e.z};
    lo = wc - we;
    hi = wc + we;
}

namespace {

void addParts(const MeshRenderer& r, const Mat4& model, Vec3 lo, Vec3 hi, float distance, bool inShadowBox,
              std::vector<DrawItem>& out, size_t& tris) {
    const Mesh& mesh = *r.mesh;
    static const Material kDefault{};
    size_t parts = mesh.submeshCount();
    for (size_t i = 0; i < parts; ++i) {
        DrawItem item;
        item.renderer = &r;
        item.mesh = &mesh;
        item.material = i < r.materials.size() ? &r.materials[i]
                                               : (r.materials.empty() ? &kDefault : &r.materials.back());
        if (mesh.submeshes.empty()) {
            item.firstIndex = 0;
            item.indexCount = static_cast<uint32_t>(mesh.indices.size());
        } else {
            item.firstIndex = mesh.submeshes[i].firstIndex;
            item.indexCount = mesh.submeshes[i].indexCount;
        }
        if (item.indexCount == 0) continue;
        item.model = model;
        item.worldMin = lo;
        item.worldMax = hi;
        item.distance = distance;
        item.inShadowBox = inShadowBox;
        tris += item.indexCount / 3;
        out.push_back(item);
    }
}

}  // namespace

DrawStats buildDrawList(const Engine& engine, const CameraView& view, std::vector<DrawItem>& out,
                        const Mat4* shadowViewProjection, std::vector<DrawItem>* casters) {
    out.clear();
    if (casters) casters->clear();
    DrawStats stats;
    FrustumPlanes frustum = frustumOf(view.viewProjection);
    FrustumPlanes shadowBox = shadowViewProjection ? frustumOf(*shadowViewProjection) : FrustumPlanes{};
    for (auto& o : engine.objects()) {
        if (!o->alive() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            auto* r = exactly<MeshRenderer>(*c);
            if (!r || !r->alive() || !r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
            Mat4 model = o->transform().localToWorld();
            Vec3 lo, hi;
            worldBounds(*r->mesh, model, lo, hi);
            float distance = glm::length((lo + hi) * 0.5f - view.position);
            const bool inShadowBox = shadowViewProjection && shadowBox.intersects(lo, hi);
            if (frustum.intersects(lo, hi))
                addParts(*r, model, lo, hi, distance, inShadowBox, out, stats.triangles);
            else
                ++stats.culled;
            if (casters && r->castShadows && inShadowBox) {
                size_t ignored = 0;
                addParts(*r, model, lo, hi, distance, true, *casters, ignored);
            }
        }
    }
    // Opaque front to back saves fill, the ground after every other opaque part (whatever its
    // distance, all the rest stands on it); transparent parts last, back to front. The parts of one
    // mesh keep their order: builders put the face seen first first (a road's top before the sides
    // and underside it hides), and in any other order the hidden faces are shaded before they are
    // covered.
    std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        bool ta = a.material->color.a < 1.f, tb = b.material->color.a < 1.f;
        if (ta != tb) return tb;
        if (!ta && a.renderer->ground != b.renderer->ground) return b.renderer->ground;
        if (a.distance != b.distance) return ta ? a.distance > b.distance : a.distance < b.distance;
        return a.firstIndex < b.firstIndex;
    });
    stats.items = out.size();
    return stats;
}

}  // namespace sl
