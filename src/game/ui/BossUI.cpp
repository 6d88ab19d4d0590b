/*
 * Builds and fills one boss counter: a portrait on the left and an amount text on the right.
 * Create makes the widget and wires its handles, Init then copies the look of a given boss onto
 * the portrait, and SetAmount changes the text. Handles are checked on use, so a lost portrait or
 * text turns the call into a no-op.
 */
#include "game/ui/BossUI.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/level/ActorFactory.h"
#include "game/level/Boss.h"
#include "game/ui/PortraitView.h"

namespace game {

// The id is stored before the early returns, so the counter is tied to its boss even when no
// portrait can be made.
void BossUI::Init(const Boss& boss) {
    _id = boss.id;
    engine::SkeletonGraphic* graphic = _skeletonGraphic.Get();
    if (!graphic) return;
    const engine::Transform* model = boss.transform().Find(Boss::kModelChild);
    const auto* skeleton =
        model ? model->gameObject().GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!skeleton) return;
    // The same skeleton as the boss, so the skin's look and animations match.
    graphic->SetSkeletonData(ActorFactory::Skeleton("boss"));
    // Skin and animation come after the skeleton data because both are looked up by name in it. A
    // boss with no skin name leaves the graphic's skin as it is, and a skeleton without "idle"
    // gets no animation.
    if (!skeleton->skinName().empty()) graphic->SetSkin(skeleton->skinName());
    if (graphic->skeletonData().FindAnimation("idle")) graphic->SetAnimation(0, "idle", true);
}

// Unchanged text is not set again, so repeated calls with the same amount cost only a comparison.
void BossUI::SetAmount(const std::string& text) {
    if (engine::Text* amount = _amountTxt.Get(); amount && amount->text() != text)
        amount->SetText(text);
}

const std::string& BossUI::amountText() const {
    // Static because the method returns a reference, which must outlive the call when there is no
    // text.
    static const std::string empty;
    const engine::Text* amount = _amountTxt.Get();
    return amount ? amount->text() : empty;
}

BossUI& BossUI::Create(engine::GameObject& parent, float size) {
    // With size 100 the root is 220 x 100, the portrait spans x -110 to -10 and the text box 0 to
    // 110, in a font of 55.
    engine::GameObject& root =
        engine::UIFactory::CreateRect(parent, "BossUI", {}, {size * 2.2f, size});
    engine::GameObject& portrait =
        engine::UIFactory::CreateRect(root, "Portrait", {-size * 0.6f, 0.0f}, {size, size});
    auto& graphic =
        engine::GameObject::Create("Skeleton", &portrait).AddComponent<engine::SkeletonGraphic>();
    portrait.AddComponent<PortraitView>(PortraitView::Kind::Boss);
    engine::GameObject& text =
        engine::UIFactory::CreateText(root, "Amount", "0/0", static_cast<int>(size * 0.55f),
                                      {size * 0.55f, 0.0f}, {size * 1.1f, size});
    BossUI& ui = root.AddComponent<BossUI>();
    ui._skeletonGraphic = &graphic;
    ui._amountTxt = text.GetComponent<engine::Text>();
    return ui;
}

}  // namespace game
