#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

struct ImFont;

namespace platform {

class Texture;

/// Inter at exactly the sizes that the widgets ask for, so that small text stays crisp.
class GuiFonts {
public:
    /// A face and the line height to draw it at.
    struct Sized {
        ImFont* font;
        float lineHeight;
    };

    /// A size that is new is drawn scaled for the rest of this frame.
    Sized Get(int fontSize, bool bold);
    /// Between frames: makes the sizes that were asked for.
    void Refresh();

private:
    using Key = std::pair<int, bool>;

    struct Face {
        ImFont* font = nullptr;
        bool used = true;  ///< In the last frame.
    };

    void Rebuild();

    std::map<Key, Face> faces_;
    std::map<bool, std::string> files_;  ///< By boldness.
    std::shared_ptr<Texture> sheet_;
    bool stale_ = true;
};

}  // namespace platform
