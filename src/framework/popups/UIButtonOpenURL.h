#pragma once

#include <string>
#include <string_view>

#include "framework/popups/UIButtonBase.h"

namespace framework {

/// A button that opens `_strURL` in the system's browser. Only absolute http and https
/// addresses without spaces or control characters are opened; anything else is refused and
/// logged. Headless runs log the address instead of opening it.
class UIButtonOpenURL : public UIButtonBase {
public:
    std::string _strURL;  ///< authored

    /// Whether `url` is an address this button may hand to the system.
    static bool IsOpenableURL(std::string_view url);

protected:
    void Button_OnClick() override;
};

}  // namespace framework
