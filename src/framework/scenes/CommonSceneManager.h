#pragma once

#include "framework/scenes/SceneManagerCore.h"
#include "framework/singletons/BaseInstance.h"

namespace framework::common {

class SceneManager;

/// The older scene manager: the same history and background loads as framework::SceneManager,
/// reached through BaseInstance::INSTANCE(), and kept across scene changes.
class SceneManager : public SceneManagerCore<BaseInstance<SceneManager>> {
protected:
    void Awake() override;
};

}  // namespace framework::common
