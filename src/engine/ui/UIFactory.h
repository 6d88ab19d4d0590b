#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RectTransform;

/// Shorthands for building interface trees in scene builders and tests. Positions are pixels
/// from the parent's anchor point (its centre unless told otherwise), sizes in pixels.
class UIFactory {
public:
    /// A root object with a Canvas covering the screen.
    static GameObject& CreateCanvas(std::string name, int sortingOrder = 0);
    /// An empty widget stretched over its parent (a screen or a panel grouping others).
    static GameObject& CreateStretched(GameObject& parent, std::string name);
    /// An empty widget of `size` whose centre sits `position` from `anchor` of the parent.
    static GameObject& CreateRect(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                                  Vec2 anchor = {0.5f, 0.5f});
    static GameObject& CreateImage(GameObject& parent, std::string name, Vec2 position, Vec2 size,
                                   Color color, Vec2 anchor = {0.5f, 0.5f});
    /// A centred, wrapping label; its Text does not catch input.
    static GameObject& CreateText(GameObject& parent, std::string name, std::string text,
                                  int fontSize, Vec2 position, Vec2 size,
                                  Color color = Color::White(), Vec2 anchor = {0.5f, 0.5f});
    /// An Image with a Button and a child "Label" Text filling it.
    static GameObject& CreateButton(GameObject& parent, std::string name, std::string label,
                                    Vec2 position, Vec2 size, Color color,
                                    Vec2 anchor = {0.5f, 0.5f});
};

}  // namespace engine
