/*
 * Small value types for display geometry: points, rectangles and affine matrices, all in doubles.
 * Matrices are chained with then() in the order they apply and undone with inverted(), which takes
 * a point from an outer space back into an inner one. Comparisons are exact, so values that differ
 * only by rounding are not equal.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace vp {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle; width and height are never negative.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are outside, so two rectangles side by side never both contain a
    // point on their shared edge.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    // An empty rectangle still counts with its corner: {0, 0, 0, 0} united with {10, 10, 5, 5}
    // gives {0, 0, 15, 15}. Start from the first real box instead of a default one.
    Rect united(const Rect& o) const {
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rect intersected(const Rect& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Without overlap the size is set to zero, since the plain difference could be negative.
        // Rectangles that only touch count as not overlapping.
        if (r <= l || b <= t) return {l, t, 0, 0};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rect&) const = default;
};

// A 2D affine matrix mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by `radians`, clockwise on screen (y grows downwards).
    static Matrix rotation(double radians) {
        const double cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    // This transform applied first, then `after`.
    Matrix then(const Matrix& after) const {
        // Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, while moving first
        // and then scaling takes it to 26.
        return {a * after.a + b * after.c,
                a * after.b + b * after.d,
                c * after.a + d * after.c,
                c * after.b + d * after.d,
                tx * after.a + ty * after.c + after.tx,
                tx * after.b + ty * after.d + after.ty};
    }
    double determinant() const { return a * d - b * c; }
    bool invertible() const { return std::abs(determinant()) > 1e-12; }
    // The inverse; the identity when the matrix is singular.
    Matrix inverted() const {
        const double det = determinant();
        // Same threshold as invertible(). A scale of 1e-7 on both axes has determinant 1e-14 and
        // yields the identity, so a caller that must tell the cases apart has to ask invertible()
        // first.
        if (std::abs(det) <= 1e-12) return {};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits distances and directions.
    Point applyVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const {
        // All four corners are needed, since under rotation or skew any of them can be outermost.
        // A 10 by 10 square at the origin turned by 90 degrees gives {-10, 0, 10, 10}, up to
        // rounding.
        const Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.right(), r.y}), apply(Point{r.x, r.bottom()}),
                            apply(Point{r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace vp
