// A line or block of text drawn with a TrueType font.
//
// The text (UTF-8; Chinese renders with the default font) is rendered into a
// texture of white glyphs whose alpha is their coverage; drawing tints it with
// the node's colour and opacity. The content size is the rendered size, or the
// dimensions when they are set. Changing the text, font, size, dimensions or
// alignment renders again at once, so the content size is always current;
// setting an unchanged value renders nothing.
//
// Font names: a file FileUtils finds (a path, or a name in the search paths);
// "" or any other name uses the default font, with one log line per unknown name.
#pragma once

#include <string>

#include "reef/base/RefPtr.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Node.h"

namespace reef {

/// Where lines sit across the label. The values are those scene files store.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
/// Where the block of lines sits in the label's height. The values are those scene files store.
enum class VerticalTextAlignment { Top = 0, Center = 1, Bottom = 2 };

class LabelTTF : public Node {
public:
    static constexpr float kDefaultFontSize = 12;

    LabelTTF() = default;
    /// An empty label in the default font.
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    /// A label of fixed `dimensions`: a non-zero width wraps the lines, a non-zero height
    /// fixes the height.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextAlignment horizontal,
                            VerticalTextAlignment vertical = VerticalTextAlignment::Top);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextAlignment horizontal,
                        VerticalTextAlignment vertical);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    /// In points; rounded to whole pixels when rendered.
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    /// Zero width and height (the default) make the label as large as its text.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return horizontal_; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return vertical_; }

    /// The rendered text; its version grows by one with every render.
    Texture2D* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

private:
    /// Calls `render()` when `field` changes to `value`.
    template <typename T>
    void change(T& field, const T& value);
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = kDefaultFontSize;
    Size dimensions_;
    TextAlignment horizontal_ = TextAlignment::Left;
    VerticalTextAlignment vertical_ = VerticalTextAlignment::Top;
    RefPtr<Texture2D> texture_;
};

}  // namespace reef
