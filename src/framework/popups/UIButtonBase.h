#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "framework/singletons/MonoCached.h"

namespace framework {

/// Base of the framework's button behaviours: routes the clicks of `_button` (its own button,
/// else the first one among its children) to Button_OnClick. Subclasses that override Awake,
/// Start or OnDestroy call the base first.
class UIButtonBase : public MonoCached {
public:
    engine::Handle<engine::Button> _button;  ///< authored; found when unset

    engine::Button* button() const { return _button.Get(); }

protected:
    virtual void Button_OnClick() {}

    void Awake() override { Hook(); }
    void Start() override { Hook(); }  // the button may have been added after this component
    void OnDestroy() override;

private:
    void Hook();
    int listenerId_ = 0;
    engine::Handle<engine::Button> hooked_;
};

}  // namespace framework
