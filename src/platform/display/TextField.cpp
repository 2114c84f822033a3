/*
 * Lays out, measures and paints text with Pango inside a box that may fit itself to the text.
 * Setters store a value and mark the layout dirty where it depends on that value; relayout
 * rebuilds it only when a measurement or a paint needs it. With auto-size on, applyAutoSize
 * measures at once, so the box is current when the setter returns. Fields share one Pango context,
 * but each owns its layout.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glib.h>
#include <pango/pangocairo.h>

#include "platform/render/RenderContext.h"

namespace vp {

namespace {
// One measuring context for all fields, with fixed font options so that frames
// are identical from run to run.
PangoContext* sharedContext() {
    static PangoContext* ctx = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(c, o);
        cairo_font_options_destroy(o);
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return ctx;
}

std::string familyFor(const std::string& requested) {
    std::string l;
    for (char ch : requested) l += char(std::tolower(static_cast<unsigned char>(ch)));
    // The order of the tests matters: "mono" wins over the rest, and a name such as "sans-serif"
    // fails the serif test because it also contains "sans", so it ends as DejaVu Sans.
    if (l.find("mono") != std::string::npos || l.find("courier") != std::string::npos ||
        l.find("consol") != std::string::npos)
        return "DejaVu Sans Mono";
    if (l.find("serif") != std::string::npos && l.find("sans") == std::string::npos) return "DejaVu Serif";
    if (l.find("times") != std::string::npos || l.find("georgia") != std::string::npos) return "DejaVu Serif";
    return "DejaVu Sans";
}

constexpr double kGutter = 2;
}  // namespace

TextField::TextField() = default;

TextField::~TextField() {
    if (layout_) g_object_unref(layout_);
}

void TextField::setText(std::string t) {
    if (t.size() > kMaxTextLength) t.resize(kMaxTextLength);
    // The length cap counts bytes and can cut a multi-byte character in half, so validation comes
    // after it. The comparison below comes after the repair because text_ holds repaired text.
    if (!g_utf8_validate(t.data(), static_cast<gssize>(t.size()), nullptr)) {
        gchar* fixed = g_utf8_make_valid(t.data(), static_cast<gssize>(t.size()));
        t = fixed;
        g_free(fixed);
    }
    if (t == text_) return;  // a countdown set every second to the text it shows redraws nothing
    text_ = std::move(t);
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
}

void TextField::setFont(std::string family) {
    if (family == font_) return;
    font_ = std::move(family);
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
}

void TextField::setSize(double px) {
    // NaN, infinity, zero and negative sizes become 12, so the equality test below and Pango see a
    // usable number.
    const double v = std::isfinite(px) && px > 0 ? px : 12;
    if (v == size_) return;
    size_ = v;
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
}

void TextField::setBold(bool b) {
    if (b == bold_) return;
    bold_ = b;
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
}

void TextField::setAlign(Align a) {
    if (a == align_) return;
    // Alignment does not change the measured size, so no auto-size pass follows.
    align_ = a;
    dirty_ = true;
    invalidateContent();
}

void TextField::setLetterSpacing(double px) {
    const double v = std::isfinite(px) ? px : 0;
    if (v == letterSpacing_) return;
    letterSpacing_ = v;
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
}

void TextField::setMultiline(bool m) {
    if (m == multiline_) return;
    multiline_ = m;
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
}

void TextField::setWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
}

void TextField::setAutoSize(AutoSize a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    invalidateContent();
    applyAutoSize();
}

double TextField::boxWidth() const { return width_; }
double TextField::boxHeight() const { return height_; }

void TextField::setBoxSize(double w, double h) {
    // With auto-size on, these values are partly overwritten below: the height is measured again,
    // and the width survives only with word wrap.
    width_ = std::isfinite(w) ? std::max(0.0, w) : 0;
    height_ = std::isfinite(h) ? std::max(0.0, h) : 0;
    dirty_ = true;
    invalidateContent();
    applyAutoSize();
}

void TextField::relayout() const {
    if (!dirty_) return;
    dirty_ = false;
    if (!layout_) layout_ = pango_layout_new(sharedContext());
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, familyFor(font_).c_str());
    pango_font_description_set_weight(fd, bold_ ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units rather than points, scaled by PANGO_SCALE: 12 px is
    // passed as 12288.
    pango_font_description_set_absolute_size(fd, size_ * PANGO_SCALE);
    pango_layout_set_font_description(layout_, fd);
    pango_font_description_free(fd);
    PangoAttrList* attrs = pango_attr_list_new();
    if (letterSpacing_ != 0)
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(std::lround(letterSpacing_ * PANGO_SCALE))));
    // The list is set even when empty, which removes spacing left from an earlier layout. The
    // layout takes its own reference, so ours is dropped next.
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_single_paragraph_mode(layout_, !multiline_);
    if (wordWrap_) {
        // A box 100 wide wraps at 96, leaving a gutter on each side. The minimum of 1 matters
        // below 5 px: a width of 3 would give -1, which Pango reads as no wrapping.
        pango_layout_set_width(layout_, int(std::max(1.0, width_ - 2 * kGutter) * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout_, -1);
    }
    pango_layout_set_alignment(layout_, align_ == Align::Center  ? PANGO_ALIGN_CENTER
                                        : align_ == Align::Right ? PANGO_ALIGN_RIGHT
                                                                 : PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout_, text_.c_str(), static_cast<int>(text_.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    // Pango gives even an empty text the height of a line; the field reports 0 instead.
    textW_ = text_.empty() ? 0 : double(logical.width) / PANGO_SCALE;
    textH_ = text_.empty() ? 0 : double(logical.height) / PANGO_SCALE;
}

double TextField::textWidth() const {
    relayout();
    return textW_;
}

double TextField::textHeight() const {
    relayout();
    return textH_;
}

void TextField::applyAutoSize() {
    if (autoSize_ == AutoSize::None) return;
    const double oldW = width_;
    // The width is settled before the height is measured, because wrapped text gets its height
    // from the width. Text 50.3 wide gives ceil(54.3) = 55, and an empty field shrinks to 4 by 4.
    if (!wordWrap_) width_ = std::ceil(textWidth() + 2 * kGutter);
    dirty_ = true;
    height_ = std::ceil(textHeight() + 2 * kGutter);
    // Keeps the centre or the right edge in place. When an unscaled box shrinks from 100 to 55, x
    // grows by 22.5 for Center and by 45 for Right; Left leaves x alone.
    if (autoSize_ == AutoSize::Center) setX(x() + (oldW - width_) / 2);
    else if (autoSize_ == AutoSize::Right) setX(x() + (oldW - width_));
}

void TextField::renderContent(RenderContext& rc) const {
    if (text_.empty()) return;
    relayout();
    cairo_t* cr = rc.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width_, height_);
    cairo_clip(cr);
    double dx = kGutter;
    if (!wordWrap_) {
        // A box of 100 with text 50 wide has 46 to spare, so centred text starts at 25 and
        // right-aligned text at 48. Text 120 wide makes it -24: centred text starts at -10 and is
        // clipped on both sides.
        const double room = width_ - 2 * kGutter - textW_;
        if (align_ == Align::Center) dx += room / 2;
        else if (align_ == Align::Right) dx += room;
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    // A wrapped layout places its lines across the box itself (alignment included);
    // an unwrapped one is shifted so that its ink starts where `dx` says.
    cairo_move_to(cr, dx - (wordWrap_ ? 0 : double(logical.x) / PANGO_SCALE), kGutter);
    rc.setSourceColor(color_, 1);
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
}

std::optional<Rect> TextField::contentBounds() const { return Rect{0, 0, width_, height_}; }

// The box decides, edges included, not the glyphs, so an empty field can still be hit.
bool TextField::hitTestContent(Point p) const { return p.x >= 0 && p.y >= 0 && p.x <= width_ && p.y <= height_; }

}  // namespace vp
