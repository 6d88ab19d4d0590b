#pragma once

#include <memory>

#include "game/data/BDataBlock.h"
#include "game/data/BValue.h"

namespace game {

/// Which lessons are done: the whole first-night tutorial, the supply-crate lesson, and the gun,
/// energy-generator and shock-engine building lessons. All pending on a new install.
/// Stored in "Game.DataTutorial"; every accessor reaches the live record.
class DataTutorial : public BDataBlock<DataTutorial> {
public:
    static constexpr const char* kFullTypeName = "Game.DataTutorial";

    static bool completeTut();
    static void SetCompleteTut(bool value);
    static bool completeTutAirdrop();
    static void SetCompleteTutAirdrop(bool value);
    static bool completeTutBuildGun();
    static void SetCompleteTutBuildGun(bool value);
    static bool completeTutBuildEnergy();
    static void SetCompleteTutBuildEnergy(bool value);
    static bool completeTutBuildBTS();
    static void SetCompleteTutBuildBTS(bool value);

protected:
    void Init() override;

private:
    friend class BDataBlock<DataTutorial>;
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_completeTut", self._completeTut, false);
        visit("_completeTutAirdrop", self._completeTutAirdrop, false);
        visit("_completeTutBuildGun", self._completeTutBuildGun, false);
        visit("_completeTutBuildEnergy", self._completeTutBuildEnergy, false);
        visit("_completeTutBuildBTS", self._completeTutBuildBTS, false);
    }

    std::shared_ptr<BValue<bool>> _completeTut;
    std::shared_ptr<BValue<bool>> _completeTutAirdrop;
    std::shared_ptr<BValue<bool>> _completeTutBuildGun;
    std::shared_ptr<BValue<bool>> _completeTutBuildEnergy;
    std::shared_ptr<BValue<bool>> _completeTutBuildBTS;
};

}  // namespace game
