#pragma once

namespace framework::common {

/// Show and close animation settings of the older BasePopup; times in seconds.
struct PopupAdvancedConfig {
    bool animScaleWhenShow = true;
    bool animScaleWhenClose = true;
    float timeAnimScaleShow = 0.3f;
    float timeAnimScaleClose = 0.2f;
};

}  // namespace framework::common
