/*
 * Passes the requests of the night and its panels on to the scene's Tutorial. The Tutorial is held
 * by handle and looked up anew on every call, so these hooks may outlive it. With the handle
 * empty, commands do nothing, yes-or-no questions answer false and the state reads None.
 */
#include "game/ui/TutorialHooks.h"

#include "game/data/DataTutorial.h"
#include "game/ui/Tutorial.h"

namespace game {

TutorialHooks::TutorialHooks(Tutorial& tutorial) : tutorial_(&tutorial) {}

void TutorialHooks::ShowTutMove(bool show) {
    if (Tutorial* t = tutorial_.Get()) t->ShowTutMove(show);
}

void TutorialHooks::ShowTutBuild(bool show) {
    if (Tutorial* t = tutorial_.Get()) t->ShowTutBuild(show);
}

void TutorialHooks::ShowTutDoorUpgrade(bool show) {
    if (Tutorial* t = tutorial_.Get()) t->ShowTutDoorUpgrade(show);
}

void TutorialHooks::ShowTutComputerUpgrade(bool show) {
    if (Tutorial* t = tutorial_.Get()) t->ShowTutComputerUpgrade(show);
}

void TutorialHooks::StepAirdropSupply() {
    if (Tutorial* t = tutorial_.Get()) t->StepAirdropSupply();
}

bool TutorialHooks::AllowsTap(const char* tag) const {
    const Tutorial* t = tutorial_.Get();
    // A null tag is refused here, because building the string_view that Tutorial::AllowsTap takes
    // from a null pointer is undefined.
    return t && tag && t->AllowsTap(tag);
}

bool TutorialHooks::LessonsPending() const {
    // FirstNight and completeTut are static and need no Tutorial object, so the handle is tested
    // separately; without that test lessons could count as pending with nobody left to teach them.
    return tutorial_.Get() && Tutorial::FirstNight() && !DataTutorial::completeTut();
}

void TutorialHooks::TapRefused(const char* tag) {
    if (Tutorial* t = tutorial_.Get(); t && tag) t->TapRefused(tag);
}

TutorialState TutorialHooks::state() const {
    const Tutorial* t = tutorial_.Get();
    return t ? t->state() : TutorialState::None;
}

void TutorialHooks::SetState(TutorialState state) {
    if (Tutorial* t = tutorial_.Get()) t->SetState(state);
}

void TutorialHooks::CheckTutorial() {
    if (Tutorial* t = tutorial_.Get()) t->CheckTutorial();
}

bool TutorialHooks::IsTutorialGun() const {
    const Tutorial* t = tutorial_.Get();
    return t && t->IsTutorialGun();
}

bool TutorialHooks::IsTutorialEnergy() const {
    const Tutorial* t = tutorial_.Get();
    return t && t->IsTutorialEnergy();
}

bool TutorialHooks::IsTutorialBTS() const {
    const Tutorial* t = tutorial_.Get();
    return t && t->IsTutorialBTS();
}

void TutorialHooks::CheckTutorialTower(TowerType type) {
    if (Tutorial* t = tutorial_.Get()) t->CheckTutorialTower(type);
}

}  // namespace game
