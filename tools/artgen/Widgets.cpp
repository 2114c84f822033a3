#include "Widgets.h"

namespace artgen {

std::string button(Movie& m, const std::string& id, double w, double h, const std::string& label, const Look& look,
                   double fontSize) {
    double r = std::min(h / 2, 14.0);
    auto& c = m.clip(id);
    c.add(m.shape({rrect(0, 3, w, h, r, solid(look.edge))}));
    // The button layers: enabled and disabled plates and the pressed highlight
    // (drawn transparent, the button code fades them).
    c.add(m.shape({outlined(rrect(0, 0, w, h, r, vgrad(0, h, 0x9a9aa4, 0x4a4a54)), 2, 0x2a2a30)}), "btnInactive").alpha = 0;
    c.add(m.shape({outlined(rrect(0, 0, w, h, r, vgrad(0, h, look.top, look.bottom)), 2, look.edge)}), "btnActive");
    c.add(m.shape({rrect(4, 2, w - 8, h * 0.45, r * 0.8, vgrad(2, 2 + h * 0.45, 0xffffff, 0xffffff, 0.35))}));
    c.add(m.shape({rrect(2, 2, w - 4, h - 4, r, vgrad(0, h, 0xffffff, 0xffffff, 0.45))}), "btnOver").alpha = 0;
    if (!label.empty()) {
        TextStyle st;
        st.size = fontSize > 0 ? fontSize : std::min(h * 0.45, 22.0);
        st.color = look.text;
        c.add(m.text(label, w, st.size * 1.4, st), "", 0, (h - st.size * 1.4) / 2);
    }
    return id;
}

std::string roundButton(Movie& m, const std::string& id, double d, const std::string& glyph, const Look& look) {
    std::string plate = m.shape({circle(d / 2, d / 2 + 2, d / 2, solid(look.edge)),
                                 outlined(circle(d / 2, d / 2, d / 2, vgrad(0, d, look.top, look.bottom)), 2, look.edge),
                                 ellipse(d * 0.2, d * 0.08, d * 0.6, d * 0.35, solid(0xffffff, 0.3))});
    auto& c = m.clip(id);
    c.add(plate);
    TextStyle st;
    st.size = d * 0.5;
    st.color = look.text;
    c.add(m.text(glyph, d, d * 0.7, st), "", 0, d * 0.15);
    return id;
}

std::string arrowButton(Movie& m, const std::string& id, double w, double h, bool right, const Look& look) {
    auto pts = [&](double o) {
        return right ? std::vector<double>{o, o, w - o, h / 2, o, h - o} : std::vector<double>{w - o, o, o, h / 2, w - o, h - o};
    };
    std::string s = m.shape({outlined(poly(pts(0), vgrad(0, h, look.top, look.bottom)), 3, look.edge),
                             poly(pts(w * 0.25), solid(0xffffff, 0.25))});
    m.clip(id).add(s);
    return id;
}

std::vector<ShapeItem> panel(double x, double y, double w, double h, double r, std::uint32_t fill, std::uint32_t rim) {
    return {outlined(rrect(x, y, w, h, r, vgrad(y, y + h, rim, 0x5a3a10)), 1, 0x000000, 0.5),
            rrect(x + 4, y + 4, w - 8, h - 8, std::max(0.0, r - 3), vgrad(y, y + h, fill, 0x000000))};
}

std::string counter(Movie& m, const std::string& id, double w, const std::string& caption, const std::string& value) {
    auto& c = m.clip(id);
    c.add(m.shape(panel(0, 16, w, 34, 8)));
    TextStyle cap;
    cap.size = 12;
    cap.color = 0xffd86a;
    c.add(m.text(caption, w, 16, cap));
    TextStyle val;
    val.size = 20;
    val.color = 0xffffff;
    c.add(m.text(value, w - 8, 26, val), "tfLabel", 4, 20);
    return id;
}

std::vector<ShapeItem> coin(double cx, double cy, double r) {
    return {circle(cx, cy + 1.5, r, solid(0x7a4a00)), outlined(circle(cx, cy, r, vgrad(cy - r, cy + r, 0xfff2a0, 0xd8900a)), 1.5, 0x8a5a00),
            outlined(circle(cx, cy, r * 0.68, vgrad(cy - r, cy + r, 0xe8a81a, 0xffe27a)), 1, 0xb87a0a)};
}

}  // namespace artgen
