#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

typedef struct _PangoLayout PangoLayout;

namespace vp {

// Plain text in a box (never parsed as markup). The text sits 2 px inside the
// box. Family names of common fonts ("Arial", "Verdana", ...) are served by
// DejaVu Sans; serif names by DejaVu Serif, monospace names by DejaVu Sans Mono.
class TextField : public DisplayObject {
public:
    enum class Align { Left, Center, Right };
    // With auto-size the box follows the text: Left keeps the left edge, Center
    // the middle, Right the right edge.
    enum class AutoSize { None, Left, Center, Right };

    static constexpr std::size_t kMaxTextLength = 10000;  // longer text is cut (outside texts)

    TextField();
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& font() const { return font_; }
    void setFont(std::string family);
    double size() const { return size_; }
    void setSize(double px);
    bool bold() const { return bold_; }
    void setBold(bool b);
    std::uint32_t textColor() const { return color_; }
    void setTextColor(std::uint32_t rgb) {
        if ((rgb & 0xFFFFFF) != color_) color_ = rgb & 0xFFFFFF, invalidateContent();
    }
    Align align() const { return align_; }
    void setAlign(Align a);
    double letterSpacing() const { return letterSpacing_; }
    void setLetterSpacing(double px);
    bool multiline() const { return multiline_; }
    void setMultiline(bool m);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);
    // The box; with auto-size the box follows the text.
    double boxWidth() const;
    double boxHeight() const;
    void setBoxSize(double w, double h);
    // Always false: fields are neither selectable nor editable.
    bool selectable() const { return false; }

    // The laid-out text's size in pixels.
    double textWidth() const;
    double textHeight() const;

    void renderContent(RenderContext& rc) const override;
    std::optional<Rect> contentBounds() const override;
    bool hitTestContent(Point p) const override;

private:
    void relayout() const;
    void applyAutoSize();

    std::string text_;
    std::string font_ = "DejaVu Sans";
    double size_ = 12;
    bool bold_ = false;
    std::uint32_t color_ = 0;
    Align align_ = Align::Left;
    double letterSpacing_ = 0;
    bool multiline_ = false;
    bool wordWrap_ = false;
    AutoSize autoSize_ = AutoSize::None;
    double width_ = 100, height_ = 100;
    mutable PangoLayout* layout_ = nullptr;
    mutable bool dirty_ = true;
    mutable double textW_ = 0, textH_ = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace vp
