/*
 * Draws a build cell's floor slot, tints its model sprite and hands views to the devices placed on
 * it. Awake sets up the shapes and keeps handles; LateUpdate reads the cell's current tower and
 * the sprite's alpha each frame, so the cell itself need not notify the view.
 */
#include "game/ui/CellView.h"

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Cell.h"
#include "game/level/Tower.h"
#include "game/ui/TowerView.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

constexpr engine::Vec2 kSlot{0.78f, 0.78f};

}  // namespace

void CellView::Awake() {
    auto& slot = ViewKit::Shape(gameObject(), "Slot", engine::ShapeKind::Rectangle, kSlot,
                                ViewKit::kSlot.WithAlpha(0.55f), ViewKit::kFloorMarkLayer);
    slot_ = &slot;
    const Cell* cell = gameObject().GetComponent<Cell>();
    engine::GameObject* model = cell ? cell->model.Get() : nullptr;
    // A cell without a model gets just the slot; highlight_ and outline_ stay empty and
    // highlighted() reports false.
    if (!model) return;
    if (auto* sprite = model->GetComponent<engine::SpriteRenderer>()) {
        // Keep the pulse's alpha; only the colour and the layer are the view's.
        sprite->SetColor(kHighlight.WithAlpha(sprite->alpha()));
        sprite->SetSortingOrder(ViewKit::kFloorMarkLayer);
        highlight_ = sprite;
    }
    auto& outline = ViewKit::Shape(*model, "Outline", engine::ShapeKind::RoundedRectangle, kSlot,
                                   ViewKit::kPlayerMark, ViewKit::kFloorMarkLayer);
    outline.SetOutline(true);
    outline.SetThickness(0.05f);
    outline.SetCornerRadius(0.12f);
    outline_ = &outline;
}

bool CellView::highlighted() const {
    const engine::SpriteRenderer* sprite = highlight_.Get();
    return sprite && sprite->isActiveAndEnabled();
}

void CellView::LateUpdate() {
    const Cell* cell = gameObject().GetComponent<Cell>();
    if (!cell) return;
    // The outline follows the sprite's pulse but never fades below 0.4: a sprite alpha of 0.5
    // gives 0.7.
    if (engine::ShapeRenderer* outline = outline_.Get())
        if (const engine::SpriteRenderer* sprite = highlight_.Get())
            outline->SetAlpha(0.4f + 0.6f * sprite->alpha());
    Tower* tower = cell->towerCurrent.Get();
    // viewed_ spares the component lookup while the same device stays, and the lookup below
    // prevents a second TowerView on a device that already has one.
    if (tower && tower != viewed_.Get()) {
        viewed_ = tower;
        if (!tower->gameObject().GetComponent<TowerView>())
            tower->gameObject().AddComponent<TowerView>();
    }
    if (engine::ShapeRenderer* slot = slot_.Get()) ViewKit::Show(slot->gameObject(), !tower);
}

}  // namespace game
