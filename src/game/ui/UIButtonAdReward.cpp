#include "game/ui/UIButtonAdReward.h"

#include "engine/core/Handle.h"
#include "game/level/GameHelper.h"

namespace game {

void UIButtonAdReward::Button_OnClick() {
    // The button may be gone when a late answer comes back: only a live one raises its event.
    engine::Handle<UIButtonAdReward> self(this);
    GameHelper::ShowRewarded(
        [self](bool rewarded) {
            if (UIButtonAdReward* button = self.Get()) button->eventReward.Invoke(rewarded);
        },
        ToLabel(_placement), _logParams);
}

}  // namespace game
