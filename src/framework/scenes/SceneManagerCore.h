#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"

namespace framework {

/// The shared behaviour of the two scene managers: a background load by scene name with a
/// one-step history. `Base` is the component base the manager derives from.
///
/// ChangeScene(scene) moves `currentScene` into `oldScene`, makes `scene` current and starts
/// loading it in the background; once per physics step the manager checks whether the load is
/// done and then clears `isChangeScene`. BackScene goes to `oldScene` ("Splash" when the history
/// holds nothing else); ReloadScene loads `currentScene` again without touching the history.
/// An unknown scene is logged by the engine and clears `isChangeScene` at once.
template <typename Base>
class SceneManagerCore : public Base {
public:
    std::string oldScene = "Splash";
    std::string currentScene = "Splash";
    bool isChangeScene = false;

    void ChangeScene(std::string scene) {  // by value: BackScene passes oldScene itself
        isChangeScene = true;
        oldScene = currentScene;
        currentScene = std::move(scene);
        StartChange(currentScene);
    }
    void BackScene() {
        if (oldScene == currentScene) oldScene = "Splash";
        ChangeScene(oldScene);
    }
    void ReloadScene() { StartChange(currentScene); }

protected:
    void FixedUpdate() override {
        Base::FixedUpdate();
        if (load_ && load_->isDone() && load_->progress() >= 1.0f) {
            load_.reset();
            isChangeScene = false;
        }
    }

private:
    void StartChange(const std::string& scene) {
        load_ = engine::Engine::Get().LoadSceneAsync(scene);
        if (!load_) isChangeScene = false;
    }

    std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace framework
