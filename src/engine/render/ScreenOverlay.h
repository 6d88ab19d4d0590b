#pragma once

namespace engine {

class Graphics;

/// Something drawn over the world after the world pass: the interface. The interface module's
/// EngineSystem implements it; RenderSystem finds it among the engine's systems, so the render
/// module does not depend on the interface.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    /// Draws in screen coordinates on top of the world.
    virtual void RenderOverlay(Graphics& graphics) = 0;
};

}  // namespace engine
