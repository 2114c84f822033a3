/*
 * Builds the interface pieces that the movies share. panel() and coin() only return shape lists
 * for the caller to place, while the buttons and the counter register a clip in the Movie under
 * the caller's id and return that id. Children are added bottom to top. Named children are the
 * handles for code that changes a clip later, so renaming one breaks that link; the disabled and
 * highlight layers start at alpha 0.
 */
#include "Widgets.h"

#include <cmath>

#include "Flatten.h"

namespace artgen {

std::string button(Movie& m, const std::string& id, double w, double h, const std::string& label, const Look& look,
                   double fontSize, bool asPictures) {
    // Half the height gives fully round ends, up to a radius of 14: a button 20 high gets 10, one
    // 60 high gets 14.
    double r = std::min(h / 2, 14.0);
    TextStyle st;
    // A fontSize of zero or less means "choose from the height": 40 high gives 18, and 60 high
    // would give 27 but is held at 22.
    st.size = fontSize > 0 ? fontSize : std::min(h * 0.45, 22.0);
    st.color = look.text;
    // A text line is taken as 1.4 times the font size and centred: with h 40 and size 18 it is
    // 25.2 high and starts at 7.4.
    const double labelY = (h - st.size * 1.4) / 2;
    // The parts, bottom to top: shadow, the disabled and the enabled plate, the
    // shine, the pressed highlight (the button code fades the three named layers).
    const std::string shadow = m.shape({rrect(0, 3, w, h, r, solid(look.edge))});
    const std::string inactive = m.shape({outlined(rrect(0, 0, w, h, r, vgrad(0, h, 0x9a9aa4, 0x4a4a54)), 2, 0x2a2a30)});
    const std::string active = m.shape({outlined(rrect(0, 0, w, h, r, vgrad(0, h, look.top, look.bottom)), 2, look.edge)});
    const std::string shine = m.shape({rrect(4, 2, w - 8, h * 0.45, r * 0.8, vgrad(2, 2 + h * 0.45, 0xffffff, 0xffffff, 0.35))});
    const std::string over = m.shape({rrect(2, 2, w - 4, h - 4, r, vgrad(0, h, 0xffffff, 0xffffff, 0.45))});
    auto& c = m.clip(id);
    if (!asPictures) {
        c.add(shadow);
        c.add(inactive, "btnInactive").alpha = 0;
        c.add(active, "btnActive");
        c.add(shine);
        c.add(over, "btnOver").alpha = 0;
        if (!label.empty()) c.add(m.text(label, w, st.size * 1.4, st), "", 0, labelY);
        return id;
    }
    // As pictures, drawn once: each plate carries its shine and its label (greyed
    // on the disabled one).
    const int pw = int(std::ceil(w)) + 2, ph = int(std::ceil(h)) + 5;
    // Draws one layer at offset (1, 1), which leaves room for the half of the outline that lies
    // outside the plate; the (-1, -1) placements below take the offset back. A 100 by 40 button
    // gets a 102 by 45 picture, enough for the shadow, which ends at 1 + 3 + 40 = 44. Layers are
    // told apart by shape id, so only the two plates get a shine and a label.
    auto picture = [&](const std::string& plate, std::uint32_t labelColour) {
        std::vector<Piece> pieces{{plate, 1, 1}};
        if (plate == active || plate == inactive) pieces.push_back({shine, 1, 1});
        if (!label.empty() && (plate == active || plate == inactive)) {
            TextStyle ls = st;
            ls.color = labelColour;
            pieces.push_back({m.text(label, w, st.size * 1.4, ls), 1, 1 + labelY});
        }
        return flatten(m, id, pw, ph, pieces);
    };
    // The colour 0 passed for the shadow and the highlight goes unused, as neither gets a label.
    c.add(picture(shadow, 0), "", -1, -1);
    c.add(picture(inactive, 0xd8d8dc), "btnInactive", -1, -1).alpha = 0;
    c.add(picture(active, look.text), "btnActive", -1, -1);
    c.add(picture(over, 0), "btnOver", -1, -1).alpha = 0;
    return id;
}

// Shadow, disc and shine are one shape here, with no named layers, so this button has no disabled
// or pressed look to fade to.
std::string roundButton(Movie& m, const std::string& id, double d, const std::string& glyph, const Look& look) {
    std::string plate = m.shape({circle(d / 2, d / 2 + 2, d / 2, solid(look.edge)),
                                 outlined(circle(d / 2, d / 2, d / 2, vgrad(0, d, look.top, look.bottom)), 2, look.edge),
                                 ellipse(d * 0.2, d * 0.08, d * 0.6, d * 0.35, solid(0xffffff, 0.3))});
    auto& c = m.clip(id);
    c.add(plate);
    TextStyle st;
    st.size = d * 0.5;
    st.color = look.text;
    // The glyph box is 0.7 d high and starts at 0.15 d, which centres it: for d 40 it is 28 high
    // from 6 to 34.
    c.add(m.text(glyph, d, d * 0.7, st), "", 0, d * 0.15);
    return id;
}

std::string arrowButton(Movie& m, const std::string& id, double w, double h, bool right, const Look& look) {
    // Triangle corners moved in by o on each side. With w 40, h 60 and o 10 a right arrow is
    // (10,10), (30,30), (10,50). An inset beyond h / 2 would turn the triangle over, so the
    // shine's w * 0.25 needs w below 2 h.
    auto pts = [&](double o) {
        return right ? std::vector<double>{o, o, w - o, h / 2, o, h - o} : std::vector<double>{w - o, o, o, h / 2, w - o, h - o};
    };
    auto plate = [&](std::uint32_t top, std::uint32_t bottom, std::uint32_t edge, double shine) {
        return m.shape({outlined(poly(pts(0), vgrad(0, h, top, bottom)), 3, edge), poly(pts(w * 0.25), solid(0xffffff, shine))});
    };
    // The disabled plate is grey and dim, as on every other button; the button
    // code cross-fades the three named layers.
    auto& c = m.clip(id);
    c.add(plate(0x8a8a94, 0x3a3a44, 0x1a1a20, 0.1), "btnInactive").alpha = 0;
    c.add(plate(look.top, look.bottom, look.edge, 0.25), "btnActive");
    c.add(m.shape({poly(pts(2), solid(0xffffff, 0.45))}), "btnOver").alpha = 0;
    return id;
}

// The outer rectangle shows only as a border 4 wide around the inner one, so w and h must be above
// 8. The inner radius is 3 smaller to follow the curve and stops at zero for square corners.
std::vector<ShapeItem> panel(double x, double y, double w, double h, double r, std::uint32_t fill, std::uint32_t rim) {
    return {outlined(rrect(x, y, w, h, r, vgrad(y, y + h, rim, 0x5a3a10)), 1, 0x000000, 0.5),
            rrect(x + 4, y + 4, w - 8, h - 8, std::max(0.0, r - 3), vgrad(y, y + h, fill, 0x000000))};
}

// The caption takes the top 16 units and the inset runs from 16 to 50. The frame picture is
// registered as id + "Frame", so that id must be free as well.
std::string counter(Movie& m, const std::string& id, double w, const std::string& caption, const std::string& value) {
    auto& c = m.clip(id);
    TextStyle cap;
    cap.size = 12;
    cap.color = 0xffd86a;
    // The frame and caption are one picture; the value is the live text field.
    c.add(flatten(m, id + "Frame", int(std::ceil(w)) + 1, 51, {{m.shape(panel(0, 16, w, 34, 8)), 0, 0}, {m.text(caption, w, 16, cap), 0, 0}}));
    TextStyle val;
    val.size = 20;
    val.color = 0xffffff;
    // The field fills the panel's inner rectangle exactly: from 16 + 4 = 20 down to 16 + 34 - 4 =
    // 46, and 4 in from each side.
    c.add(m.text(value, w - 8, 26, val), "tfLabel", 4, 20);
    return id;
}

// The inner disc's gradient runs dark to light, against the face's light to dark, so it looks
// sunk. The shadow reaches cy + r + 1.5, and a picture holding a coin needs that room.
std::vector<ShapeItem> coin(double cx, double cy, double r) {
    return {circle(cx, cy + 1.5, r, solid(0x7a4a00)), outlined(circle(cx, cy, r, vgrad(cy - r, cy + r, 0xfff2a0, 0xd8900a)), 1.5, 0x8a5a00),
            outlined(circle(cx, cy, r * 0.68, vgrad(cy - r, cy + r, 0xe8a81a, 0xffe27a)), 1, 0xb87a0a)};
}

}  // namespace artgen
