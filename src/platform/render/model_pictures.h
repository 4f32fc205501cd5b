#pragma once
// Draws the pictures of `ModelPicture` images: each model is framed by its bounds, lit by a fixed
// key and fill light and drawn with 4x multisampling into its cell of one colour sheet, which the
// UI samples. A picture is drawn when its image first shows and again when its model changes
// (meshes, colours, pose); otherwise a frame costs one fingerprint of each shown model.
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/model_picture.h"
#include "platform/ui/ui_tree.h"

namespace sl {

class ModelPictureRenderer {
public:
    static constexpr int kSheet = 1024;
    static constexpr int kCellW = 256, kCellH = 160;

    ModelPictureRenderer();
    ~ModelPictureRenderer();
    ModelPictureRenderer(const ModelPictureRenderer&) = delete;
    ModelPictureRenderer& operator=(const ModelPictureRenderer&) = delete;

    // Needs a current GL context; false with a message when the shaders do not build.
    bool init(std::string& error);
    // Draws the pictures the shown images need; true when one was drawn (the frame has changed).
    // Leaves the window's framebuffer bound.
    bool update(const std::vector<UiNode>& nodes);
    // The sheet's texture, for the UI pass.
    unsigned texture() const { return sheet_; }

    struct Part;

private:
    struct Cell {
        Ref<ModelPicture> owner;
    };
    bool createTargets();
    bool holdsCell(const ModelPicture& picture) const;
    int cellFor(ModelPicture& picture);
    void draw(ModelPicture& picture, int cell, const std::vector<Part>& parts);

    unsigned program_ = 0, sheet_ = 0, sheetFbo_ = 0, msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    unsigned resolveFbo_ = 0, resolveColor_ = 0;
    int mvpLoc_ = -1, normalLoc_ = -1, colorLoc_ = -1, unlitLoc_ = -1;
    std::vector<Cell> cells_;
    std::vector<Part> parts_;  // of the picture being looked at, kept to spare a frame its allocations
};

}  // namespace sl
