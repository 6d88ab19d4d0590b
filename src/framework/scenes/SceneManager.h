#pragma once

#include "framework/scenes/SceneManagerCore.h"
#include "framework/singletons/MonoCached.h"

namespace framework {

/// The service layer's scene manager: the splash scene hands over to the next scene through it.
/// It registers itself as INSTANCE when created and belongs to its scene. See SceneManagerCore.
class SceneManager : public SceneManagerCore<MonoCached> {
public:
    /// The manager of the current scene, or null.
    static SceneManager* INSTANCE();

protected:
    void Awake() override;
};

}  // namespace framework
