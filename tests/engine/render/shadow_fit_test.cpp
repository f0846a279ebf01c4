// Where the shadow maps look: the sun's map covers what throws and receives shadows in view and
// stands still in whole texels as the camera moves; cube faces look along their axes.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/shadow_fit.h"

namespace fellnest {
namespace {

// Checks shadow matrices by pushing known world points through them and looking at where they
// land. The sun tests build a camera matrix, cut a slice of its frustum and hand that to the fit
// with a caster box and a receiver box. The near and far distances given to the slice, 0.1 and
// 100, repeat those of the camera projection, so they must change together.
glm::mat4 camera_vp(glm::vec3 eye) {
    const glm::mat4 view = glm::lookAt(eye, eye + glm::vec3(0.0f, -0.5f, -1.0f), glm::vec3(0, 1, 0));
    return glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.1f, 100.0f) * view;
}

// The divide by w matters for the perspective cube faces; without it their x, y and z could not be
// held against -1 and 1.
glm::vec3 project(const glm::mat4& m, glm::vec3 p) {
    const glm::vec4 c = m * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}

const glm::vec3 SUN_DIRECTION{-0.4f, -0.8f, -0.3f};
const Aabb ROOM = Aabb::from_corners({-4, 0, -4}, {4, 2.5f, 4});

TEST(SunShadowFit, CoversEveryCornerOfTheRoomInViewInsideTheMap) {
    const glm::vec3 eye(0.0f, 1.8f, 5.0f);
    const auto slice = frustum_slice(glm::inverse(camera_vp(eye)), 0.1f, 100.0f, 20.0f);
    // The room is both caster and receiver. Its diagonal is about 11.6 m, so a map narrowed to it
    // fits under the 16 m limit below.
    const SunShadowFit fit = fit_sun_shadow(SUN_DIRECTION, slice, ROOM, ROOM, 2048);
    ASSERT_TRUE(fit.valid);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p = project(fit.view_projection, ROOM.corner(i));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(p[axis], -1.0f) << "corner " << i << " axis " << axis;
            EXPECT_LE(p[axis], 1.0f) << "corner " << i << " axis " << axis;
        }
    }
    // Narrowed to the room, not the 20 m the camera's slice reaches.
    EXPECT_LT(fit.texel_world * 2048.0f, 16.0f);
}

TEST(SunShadowFit, SmallCameraMovesShiftTheMapByWholeTexels) {
    const glm::vec3 eye(0.0f, 1.8f, 5.0f);
    const auto a = frustum_slice(glm::inverse(camera_vp(eye)), 0.1f, 100.0f, 8.0f);
    const auto b = frustum_slice(glm::inverse(camera_vp(eye + glm::vec3(0.013f, 0.0f, -0.021f))), 0.1f,
                                 100.0f, 8.0f);
    const Aabb big = Aabb::from_corners({-50, 0, -50}, {50, 3, 50});
    const SunShadowFit fa = fit_sun_shadow(SUN_DIRECTION, a, big, big, 1024);
    const SunShadowFit fb = fit_sun_shadow(SUN_DIRECTION, b, big, big, 1024);
    ASSERT_TRUE(fa.valid && fb.valid);
    // A shift in texels is the same at every point only while both maps share one scale, so this
    // must hold before they are compared.
    ASSERT_NEAR(fa.texel_world, fb.texel_world, fa.texel_world * 1e-5f);
    const glm::vec3 world(0.37f, 0.0f, -1.21f);
    // From -1..1 to texels: 0.25 becomes 0.625, then texel 640 of 1024.
    const glm::vec2 pa = (glm::vec2(project(fa.view_projection, world)) * 0.5f + 0.5f) * 1024.0f;
    const glm::vec2 pb = (glm::vec2(project(fb.view_projection, world)) * 0.5f + 0.5f) * 1024.0f;
    const glm::vec2 shift = pa - pb;
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f);
}

TEST(SunShadowFit, NothingToShadowGivesNoMap) {
    const auto slice = frustum_slice(glm::inverse(camera_vp({0, 1.8f, 5})), 0.1f, 100.0f, 20.0f);
    EXPECT_FALSE(fit_sun_shadow(SUN_DIRECTION, slice, Aabb(), ROOM, 1024).valid);
    EXPECT_FALSE(fit_sun_shadow(SUN_DIRECTION, slice, ROOM, Aabb(), 1024).valid);
    // Casters far off to the side of everything seen throw no shadow into the view.
    const Aabb aside = Aabb::from_corners({200, 0, 200}, {201, 1, 201});
    EXPECT_FALSE(fit_sun_shadow(SUN_DIRECTION, slice, aside, ROOM, 1024).valid);
}

TEST(CubeFaces, EachFaceLooksAlongItsAxis) {
    const glm::vec3 lamp(1.0f, 2.0f, 3.0f);
    // Indexed like GL's cube map face targets: +x, -x, +y, -y, +z, -z.
    const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face) {
        const glm::mat4 vp = cube_face_view_projection(lamp, face, 5.0f);
        const glm::vec3 centre = project(vp, lamp + axes[face] * 2.0f);
        EXPECT_NEAR(centre.x, 0.0f, 1e-4f) << face;
        EXPECT_NEAR(centre.y, 0.0f, 1e-4f) << face;
        // In a perspective projection a point behind the eye also gets x and y of 0 here, but a z
        // above 1, so this rules out a face turned backwards.
        EXPECT_LT(centre.z, 1.0f) << face;
        // Beyond the lamp's range the face clips.
        EXPECT_GT(project(vp, lamp + axes[face] * 6.0f).z, 1.0f) << face;
    }
}

}  // namespace
}  // namespace fellnest
