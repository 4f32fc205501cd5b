#include "platform/ui/model_picture.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/ui/ui_batch.h"
#include "scenes/ui_kit.h"

namespace sl {
namespace {

// For each run of the batch: whether it samples the picture sheet.
std::vector<bool> fromPictures(const UiBatch& b) {
    // Keeps the order and number of runs, so comparing with a vector of one element also proves
    // that there is a single run.
    std::vector<bool> out;
    for (const UiRun& r : b.runs) out.push_back(r.picture);
    return out;
}

TEST(ModelPicture, AnImageShowsItsSpriteUntilThePictureIsDrawnThenThePictureInItsShape) {
    EngineHost e;
    UiAtlas atlas;
    atlas.build();
    UiBatchBuilder builder(atlas);
    GameObject& ui = kit::canvas(e, "Canvas");
    Image& image =
        kit::image(ui, "Picture", {Anchor::Center, Vec2(0.f), Vec2(300.f, 100.f)}, kit::theme::kText, "car");
    ModelPicture& picture = image.gameObject().add<ModelPicture>();
    std::vector<UiNode> nodes;
    UiBatch batch;
    collectUi(e, {1280.f, 720.f}, nodes);
    builder.build(nodes, nullptr, batch);
    EXPECT_EQ(fromPictures(batch), std::vector<bool>{false});

    picture.ready = true;
    picture.uv0 = {0.25f, 0.5f};
    picture.uv1 = {0.5f, 0.625f};
    picture.aspect = 1.6f;
    builder.build(nodes, nullptr, batch);
    ASSERT_EQ(fromPictures(batch), std::vector<bool>{true});
    ASSERT_EQ(batch.vertices.size(), 4u);
    // 1.6 : 1 inside 300 x 100: as tall as the rect, centred.
    EXPECT_FLOAT_EQ(batch.vertices[0].position.x, 640.f - 80.f);
    EXPECT_FLOAT_EQ(batch.vertices[2].position.x, 640.f + 80.f);
    EXPECT_FLOAT_EQ(batch.vertices[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(batch.vertices[2].uv.y, 0.625f);
}

}  // namespace
}  // namespace sl
