#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "framework/popups/UIPopupBehaviour.h"

namespace framework {

/// A ready-made popup that shows one message.
class UIPopupMessage : public UIPopupBehaviour {
public:
    engine::Handle<engine::Text> _txtContent;  ///< authored

    void Construct(const std::string& msg) {
        if (engine::Text* t = _txtContent.Get()) t->SetText(msg);
    }
};

}  // namespace framework
