#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// One slot of a skin ("body", "accent", "hat", ...): how the procedural look draws that part.
struct SkinPart {
    Color color = Color::White();
    /// Free shape hint read by the drawing code ("round", "box", "cone"...); empty = its default.
    std::string shape;
    /// Size multiplier of the part, > 0.
    float scale = 1.0f;

    bool operator==(const SkinPart&) const = default;
};

/// A named look of a skeleton: parts by slot name. Skins combine, later ones replacing the parts
/// of earlier ones slot by slot (a base body skin plus a hat skin plus a colour skin).
class Skin {
public:
    Skin() = default;
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::map<std::string, SkinPart, std::less<>>& parts() const { return parts_; }
    void SetPart(std::string slot, SkinPart part) { parts_[std::move(slot)] = std::move(part); }
    /// The part in `slot`, or null when the skin does not dress that slot.
    const SkinPart* Find(std::string_view slot) const;
    bool empty() const { return parts_.empty(); }

    /// Copies every part of `other` over this skin's parts of the same slots.
    void Combine(const Skin& other);

private:
    std::string name_;
    std::map<std::string, SkinPart, std::less<>> parts_;
};

}  // namespace engine
