#pragma once

#include <map>

#include "platform/render/texture.h"
#include "tools/bake/core/job.h"
#include "tools/bake/mesh/shape.h"

namespace tools {

/// Letters all the signs of a model or scene on one texture, so that they are drawn together.
class SignSheet {
public:
    explicit SignSheet(Job& job) : job_(job) {}

    /// A panel about the origin, seen from -z, with one line of text as large as fits.
    Shape Letter(std::string_view text, Vector2 size, Color board, Color letters);
    /// Writes the texture and its material, if there are any signs.
    void Write() const;

private:
    /// Finds room for a sign; in texels.
    Rect Reserve(Vector2 size);
    void Draw(std::string_view text, Rect place, Color board, Color letters);

    Job& job_;
    std::shared_ptr<Texture> sheet_;
    std::map<std::string, Rect> places_;  ///< Signs that are alike share one.
    Vector2 next_;
    float rowHeight_ = 0;
};

}  // namespace tools
