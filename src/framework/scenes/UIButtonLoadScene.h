#pragma once

#include <cstdint>

#include "framework/popups/UIButtonBase.h"

namespace framework {

/// A button that changes to the scene at `_sceneIndex` behind the animated transition.
class UIButtonLoadScene : public UIButtonBase {
public:
    int32_t _sceneIndex = 0;  ///< authored build index

protected:
    void Button_OnClick() override;
};

/// A button that reloads the active scene behind the animated transition.
class UIButtonReloadScene : public UIButtonBase {
protected:
    void Button_OnClick() override;
};

}  // namespace framework
