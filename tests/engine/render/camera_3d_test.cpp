/*
 * Tests the camera's mapping between world and screen in both directions, and the frustum used to
 * drop unseen boxes. Rays, unproject(), world_to_screen() and the view and projection matrices
 * must all describe the same picture, so the tests play them against each other as well as against
 * points worked out by hand. Screen positions are in pixels from the top left, while the camera
 * looks down its own -Z with y up.
 */
#include "engine/render/camera_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace fellnest {
namespace {

constexpr glm::vec2 VIEW{800.0f, 600.0f};

void expect_vec(const glm::vec3& got, const glm::vec3& want, float tol, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " axis " << i;
}

void expect_vec2(const glm::vec2& got, const glm::vec2& want, float tol, const char* what) {
    EXPECT_NEAR(got.x, want.x, tol) << what << " x";
    EXPECT_NEAR(got.y, want.y, tol) << what << " y";
}

TEST(Camera3D, RayThroughTheCentreHitsTheLookAtPoint) {
    Camera3D cam;
    const glm::vec3 eye(1.0f, 2.2f, 4.0f), target(-0.5f, 0.3f, -1.0f);
    cam.look_at_from_position(eye, target);
    const Ray ray = cam.project_ray(VIEW * 0.5f, VIEW);
    expect_vec(ray.origin, eye, 1e-5f, "origin");
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The direction has length 1, so the distance to the target is also the ray parameter that
    // reaches it.
    const float d = glm::length(target - eye);
    expect_vec(ray.at(d), target, 1e-4f, "hit");
    expect_vec(cam.project_ray_normal(VIEW * 0.5f, VIEW), cam.forward(), 1e-5f, "normal");
    expect_vec(cam.project_ray_origin(VIEW * 0.5f, VIEW), eye, 1e-5f, "ray origin");
}

TEST(Camera3D, WorldToScreenOfKnownPoints) {
    // At the origin looking down -Z, 90 degrees high on a 2:1 viewport: one metre away the view
    // spans y -1..1 and x -2..2.
    Camera3D cam;
    cam.fov = 90.0f;
    const glm::vec2 view(200.0f, 100.0f);
    struct Case {
        glm::vec3 point;
        glm::vec2 screen;
    };
    // World y goes up and screen y goes down. Dividing {2, 2, -2} by its depth of 2 gives (1, 1):
    // half way from the centre to the right edge and right at the top, so (150, 0).
    const Case cases[] = {
        {{0, 0, -1}, {100, 50}},     {{1, 0, -1}, {150, 50}},     {{0, 0.5f, -1}, {100, 25}},
        {{-2, -1, -1}, {0, 100}},    {{2, 2, -2}, {150, 0}},      {{0.5f, -0.25f, -0.5f}, {150, 75}},
    };
    for (const Case& c : cases) {
        expect_vec2(cam.world_to_screen(c.point, view), c.screen, 1e-3f, "point");
        EXPECT_FALSE(cam.is_behind(c.point));
    }
    EXPECT_TRUE(cam.is_behind({0, 0, 1}));
    EXPECT_TRUE(cam.is_behind({0, 0, -0.01f}));  // before the near plane
}

TEST(Camera3D, ScreenAndWorldAgreeBothWaysAndWithTheDrawingMatrices) {
    Node room("Room");
    room.set_scale({3.0f, 3.0f, 3.0f});  // a scaled parent must not bend the rays
    room.set_position({2.0f, 0.0f, -1.0f});
    auto& cam = room.add<Camera3D>("Cam");
    cam.fov = 38.0f;
    cam.look_at_from_position({0.5f, 2.6f, 3.0f}, {0.0f, 0.4f, -2.0f});
    // Taken after the camera is placed, as the matrix is a copy that later moves would not change.
    const glm::mat4 vp = cam.view_projection(VIEW);

    const glm::vec2 points[] = {{400, 300}, {0, 0}, {800, 600}, {123.5f, 577.0f}, {799, 1}};
    for (const glm::vec2& s : points) {
        for (float depth : {0.5f, 3.0f, 17.0f}) {
            // The depth is measured along the camera's forward axis, not along the ray, as the dot
            // product below confirms.
            const glm::vec3 w = cam.unproject(s, depth, VIEW);
            expect_vec2(cam.world_to_screen(w, VIEW), s, 2e-2f, "round trip");
            // The ray through the screen point passes through the unprojected point.
            const Ray r = cam.project_ray(s, VIEW);
            // Away from the centre the ray is longer than the depth, so the true distance is used.
            // The tolerance grows with depth because float errors do too.
            expect_vec(r.at(glm::length(w - r.origin)), w, 2e-3f * depth, "ray");
            EXPECT_NEAR(glm::dot(w - r.origin, cam.forward()), depth, 1e-3f * depth);
            // The matrices the renderer draws with put it in the same place.
            const glm::vec4 clip = vp * glm::vec4(w, 1.0f);
            // The divide by w brings the visible range to -1..1 with y up; the next line flips y
            // and scales to pixels.
            const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
            expect_vec2({(ndc.x + 1) * 0.5f * VIEW.x, (1 - ndc.y) * 0.5f * VIEW.y}, s, 2e-2f, "matrix");
        }
    }
    // The view is the inverse of the unscaled pose.
    const glm::mat4 id = cam.view() * cam.pose();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(id[c][r], c == r ? 1.0f : 0.0f, 1e-5f);
    // The parent's scale of 3 must not show up in the axes, so their length stays 1.
    EXPECT_NEAR(glm::length(cam.right()), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(cam.right(), cam.up()), 0.0f, 1e-5f);
}

TEST(Camera3D, BadSettingsStillGiveAUsableProjection) {
    Camera3D cam;
    // Each value is unusable as it stands: a zero angle has no height to divide by, and both
    // planes lie behind the camera with far nearer than near.
    cam.fov = 0.0f;
    cam.z_near = -1.0f;
    cam.z_far = -5.0f;
    const glm::mat4 p = cam.projection(0.0f);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
    EXPECT_GT(cam.effective_far(), cam.effective_near());
    EXPECT_GT(cam.effective_near(), 0.0f);
    cam.fov = 500.0f;
    // At 180 degrees the tangent of the half angle has no finite value, so the angle is capped
    // below that.
    EXPECT_EQ(cam.effective_fov(), 179.0f);
}

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsTheRest) {
    Camera3D cam;
    cam.fov = 60.0f;
    cam.z_far = 50.0f;
    // The camera stands at height 1 and looks level along -Z, so boxes centred on y = 1 are at eye
    // height.
    cam.look_at_from_position({0, 1, 0}, {0, 1, -1});
    const Frustum f = cam.frustum(VIEW);
    struct Case {
        const char* what;
        Aabb box;
        bool seen;
    };
    // With 60 degrees of height, the view at distance 5 reaches 5 * tan(30°), about 2.9 up and
    // down, and 800 / 600 times that, about 3.8, to each side. The boxes at x = -30 and y = 20 are
    // therefore far outside. The one around the camera spans z from -0.5 to 0.5 and must be kept,
    // since part of it is in front.
    const Case cases[] = {
        {"ahead", Aabb::from_center({0, 1, -5}, glm::vec3(1)), true},
        {"straddling the near plane", Aabb::from_center({0, 1, 0}, glm::vec3(1)), true},
        {"behind", Aabb::from_center({0, 1, 5}, glm::vec3(1)), false},
        {"beyond the far plane", Aabb::from_center({0, 1, -60}, glm::vec3(1)), false},
        {"far to the left", Aabb::from_center({-30, 1, -5}, glm::vec3(1)), false},
        {"high above", Aabb::from_center({0, 20, -5}, glm::vec3(1)), false},
        {"empty", Aabb(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.intersects(c.box), c.seen) << c.what;
}

}  // namespace
}  // namespace fellnest
