#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/popups/UIPopupBehaviour.h"

namespace framework {

/// A ready-made yes/no popup. No closes it; Yes closes it as confirmed. Once it has been
/// destroyed it reports the answer to `onConfirm`: true for Yes, false for No, the back key or a
/// background tap. The buttons close it even when `allowClose` is off (that flag guards the back
/// key and the background), and a Yes ignored during the opening animation confirms nothing.
class UIPopupConfirm : public UIPopupBehaviour {
public:
    // authored widgets
    engine::Handle<engine::Text> _txtHeader;
    engine::Handle<engine::Text> _txtContent;
    engine::Handle<engine::Button> _btnYes;
    engine::Handle<engine::Button> _btnNo;

    void Construct(const std::string& header, const std::string& content,
                   std::function<void(bool)> onConfirm);
    bool confirmed() const { return _confirmed; }

protected:
    void OnOpening() override;
    void OnDestroy() override;

private:
    std::function<void(bool)> _onConfirm;
    bool _confirmed = false;
};

}  // namespace framework
