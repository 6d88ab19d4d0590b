/*
 * Draws a shape by building its contour in local units, mapping each point to the screen and
 * handing the result to Graphics. A line skips the contour and goes out as two mapped end points.
 * Other shapes are first tested against the screen, and the same on-screen reach then sets how
 * finely curves are divided. The two contour vectors are members, so their storage is reused
 * between draws.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeMesh.h"

namespace engine {
namespace {

/// Local shape point to screen: scale, turn, place, then through the camera.
struct ToScreen {
    Vec2 origin;  // object position on screen
    float ppu;
    Vec2 scale;
    float c, s;
    Vec2 operator()(Vec2 p) const {
        // Scaling comes before turning so that an uneven scale stretches along the object's own
        // axes.
        p = {p.x * scale.x, p.y * scale.y};
        return origin + Vec2{p.x * c - p.y * s, p.x * s + p.y * c} * ppu;
    }
};

void BuildContour(ShapeKind kind, Vec2 half, float radius, int segments, std::vector<Vec2>& out) {
    switch (kind) {
        case ShapeKind::Circle: ShapeMesh::Ellipse(half, segments, out); break;
        case ShapeKind::RoundedRectangle:
            // A quarter of the full-circle count goes to each corner: 96 segments give 24 steps,
            // or 25 points, per corner.
            ShapeMesh::RoundedRectangle(half, radius, std::max(2, segments / 4), out);
            break;
        default: ShapeMesh::Rectangle(half, out); break;
    }
}

}  // namespace

void ShapeRenderer::Draw(Graphics& graphics, const Camera& camera) {
    const Color c = color();
    if (c.a <= 0.0f) return;
    const Transform& t = transform();
    const Vec3 scale3 = t.lossyScale();
    const float angle = t.rotation() * kDegToRad;
    const ToScreen map{camera.WorldToScreen(t.position()), camera.pixelsPerUnit(),
                       {scale3.x, scale3.y}, std::cos(angle), std::sin(angle)};

    if (kind_ == ShapeKind::Line) {
        // A width has no axis of its own, so the larger scale is applied: thickness 0.05 at 100
        // pixels per unit and scale (1, 2) gives 10 pixels.
        const float width = thickness_ * map.ppu * std::max(std::abs(scale3.x), std::abs(scale3.y));
        graphics.DrawLine(map({0.0f, 0.0f}), map(lineEnd_), width, c);
        return;
    }

    const Vec2 half = size_ * 0.5f;
    // Skip shapes wholly off screen.
    const float reach = half.Length() * map.ppu * std::max(std::abs(scale3.x), std::abs(scale3.y));
    const Rect screen = Screen::Bounds();
    // The reach is the radius of a circle around the whole shape, so the test holds at every
    // rotation; a 6 x 8 shape at 100 pixels per unit reaches 500 pixels.
    if (map.origin.x + reach < screen.x || map.origin.x - reach > screen.x + screen.width ||
        map.origin.y + reach < screen.y || map.origin.y - reach > screen.y + screen.height)
        return;

    const int segments = ShapeMesh::SegmentsForRadius(reach);
    BuildContour(kind_, half, cornerRadius_, segments, outer_);
    if (outline_) {
        // The inset is taken before scaling, so the outline stretches with the object. A thickness
        // beyond the half size collapses the inner contour and the band fills the shape.
        const Vec2 innerHalf{std::max(0.0f, half.x - thickness_), std::max(0.0f, half.y - thickness_)};
        // Passing the same segment count keeps inner and outer points paired for FillBand.
        BuildContour(kind_, innerHalf, std::max(0.0f, cornerRadius_ - thickness_), segments, inner_);
        for (Vec2& p : inner_) p = map(p);
    }
    for (Vec2& p : outer_) p = map(p);
    if (outline_) graphics.FillBand(outer_, inner_, c);
    else graphics.FillConvex(outer_, c);
}

}  // namespace engine
