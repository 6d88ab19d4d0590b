/*
 * Builds widgets in layers. CreateRect makes an object with its RectTransform, CreateImage and
 * CreateText add a graphic to that, and CreateButton extends an image with a Button and a
 * stretched label. Each function returns the new object by reference, so callers can go on adding
 * components or children to it.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject& UIFactory::CreateCanvas(std::string name, int sortingOrder) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    object.AddComponent<Canvas>(sortingOrder);
    return object;
}

GameObject& UIFactory::CreateStretched(GameObject& parent, std::string name) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    // Anchors at opposite corners with zero position and size make the rectangle follow its
    // parent's.
    object.AddComponent<RectTransform>(Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f}, Vec2{}, Vec2{});
    return object;
}

GameObject& UIFactory::CreateRect(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                                  Vec2 anchor) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    // Using one anchor for both corners pins the widget to a point, so its size does not follow
    // the parent's.
    object.AddComponent<RectTransform>(anchor, anchor, position, size);
    return object;
}

GameObject& UIFactory::CreateImage(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                                   Color color, Vec2 anchor) {
    GameObject& object = CreateRect(parent, std::move(name), position, size, anchor);
    object.AddComponent<Image>(color);
    return object;
}

GameObject& UIFactory::CreateText(GameObject& parent, std::string name, std::string text,
                                  int fontSize, Vec2 position, Vec2 size, Color color, Vec2 anchor) {
    GameObject& object = CreateRect(parent, std::move(name), position, size, anchor);
    object.AddComponent<Text>(std::move(text), fontSize, color).SetRaycastTarget(false);
    return object;
}

GameObject& UIFactory::CreateButton(GameObject& parent, std::string name, std::string label,
                                    Vec2 position, Vec2 size, Color color, Vec2 anchor) {
    GameObject& object = CreateImage(parent, std::move(name), position, size, color, anchor);
    object.GetComponent<Image>()->SetCornerRadius(16.0f);
    object.AddComponent<Button>();
    GameObject& text = CreateStretched(object, "Label");
    // The label takes 45% of the height, kept between 8 and 40: height 50 gives 22 (22.5
    // truncated), 100 is capped at 40, and 10 gives 4, raised to 8 below.
    const int fontSize = static_cast<int>(std::min(40.0f, size.y * 0.45f));
    // With the label out of raycasts, the Image on the button object is what a press hits.
    text.AddComponent<Text>(std::move(label), fontSize > 8 ? fontSize : 8).SetRaycastTarget(false);
    return object;
}

}  // namespace engine
