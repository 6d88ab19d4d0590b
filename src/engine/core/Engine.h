#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/IdRandom.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class PreferenceStore;

/// Builds a scene's objects; runs with the new scene already active.
using SceneBuilder = std::function<void(Scene&)>;

struct EngineConfig {
    uint64_t seed = 0;
    float fixedDeltaTime = 0.02f;
    bool headless = true;
    std::string version = "0.1.0";
    std::filesystem::path dataPath{};
    /// Frames a background load spends "preparing" before it may activate.
    int asyncLoadFrames = 3;
};

/// The runtime: owns the scenes, the clocks, the random source and the systems, and runs one
/// frame at a time. Exactly one Engine is current at a time (`Engine::Get()`); tests create their
/// own and get a clean world.
///
/// One frame (Step): time advances; systems' OnFrameBegin; pending Start calls; zero or more fixed
/// steps (components' FixedUpdate then systems' OnFixedStep); components' Update then systems'
/// OnUpdate; LateUpdate likewise; systems' OnRender; destroyed objects removed; a requested scene
/// change applied; systems' OnFrameEnd.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get() {
        if (!current_) NoEngine();
        return *current_;
    }
    static bool HasInstance() { return current_ != nullptr; }

    Time& time() { return time_; }
    Random& random() { return random_; }
    Application& application() { return application_; }
    /// The player's preferences: the one store of this engine, kept in the persistent data
    /// folder (in memory only without one), opened on first use and saved when the app goes to
    /// the background and when it quits. Everything that keeps a preference uses this store, so
    /// no second copy of the file can write over its keys.
    PreferenceStore& preferences();
    /// The wall clock (the system's unless replaced).
    const Clock& clock() const { return *clock_; }
    /// Puts `clock` in place of the wall clock (tests); null restores the system's.
    void SetClock(std::unique_ptr<Clock> clock);
    /// Randomness for identifiers, apart from the seeded game source.
    IdRandom& idRandom() { return idRandom_; }
    /// Work other threads hand to the main thread; run every frame after OnFrameBegin. Shared so
    /// a thread may hold it past this engine (it is closed then).
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainThreadQueue_; }

    // --- systems ---------------------------------------------------------------------------
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        constexpr uint8_t hooks = SystemHooksOf<T>();
        for (size_t hook = 0; hook < kSystemHookCount; ++hook)
            if (hooks & (1u << hook)) systemHooks_[hook].push_back(&ref);
        systemLookups_.clear();  // a lookup that found nothing may find the new one
        if (!drawing_ && ref.Draws()) StartDrawing();
        return ref;
    }
    /// The first system that is a T, or null. The answer is kept per type until the next
    /// AddSystem, so frequent lookups cost an index.
    template <typename T>
    T* GetSystem() const {
        static const size_t kind = NewExtensionKind();  // one small number per type, process-wide
        if (kind < systemLookups_.size() && systemLookups_[kind].done)
            return static_cast<T*>(systemLookups_[kind].system);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        if (tearingDown_) return found;  // systems are going away: nothing is kept
        if (kind >= systemLookups_.size()) systemLookups_.resize(kind + 1);
        systemLookups_[kind] = {true, static_cast<void*>(found)};
        return found;
    }

    /// Whether one of the systems draws frames: false in a headless simulation, where nothing
    /// the views prepare is ever shown. Read every frame by presentation components.
    bool drawing() const { return drawing_; }
    /// The current engine's drawing(); false when no engine runs.
    static bool Drawing() { return current_ && current_->drawing_; }

    // --- frame -----------------------------------------------------------------------------
    /// Runs one frame that lasted `measuredSeconds` of real time.
    void Step(double measuredSeconds);
    /// Runs `frames` frames of `seconds` each.
    void StepFrames(int frames, double seconds);
    bool inFrame() const { return inFrame_; }

    // --- deferred updates ------------------------------------------------------------------
    /// A component whose Update has nothing to do for now (an animation playing nothing, or one
    /// nobody looks at) asks to be passed over (idle = true) until it asks again (false). The
    /// engine may still call an idle component's Update now and then: when it is about to forget
    /// old frame times (see UpdateTimes) and when drawing starts, so that one that owes frames can
    /// settle them. Only for components whose type has an Update.
    void SetUpdateIdle(Component& component, bool idle);
    /// Update walks that have passed `component`'s place in the update order so far: those
    /// finished, and the one under way once it reached (or went past) the component. A count
    /// that only grows; the difference between two readings is the number of Update calls the
    /// component had, or would have had while live, in between.
    uint64_t UpdatesPassed(const Component& component) const {
        const bool passed = walkingUpdates_ && updateCursor_ >= component.hookSlots_[kUpdateList];
        return updateWalks_ + (passed ? 1u : 0u);
    }
    /// The frame times an Update saw in walk number `walk`.
    struct FrameTimes {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        bool operator==(const FrameTimes&) const = default;
    };
    /// The frame times of update walk `walk` (one already counted by UpdatesPassed and not older
    /// than the last wake of idle components), and in `*next` the first later walk whose times
    /// differ (UINT64_MAX when none yet).
    FrameTimes UpdateTimes(uint64_t walk, uint64_t* next) const;

    // --- scenes ----------------------------------------------------------------------------
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::optional<std::string> SceneNameAt(int buildIndex) const;
    /// Replaces the active scene. Inside a frame it takes effect at the end of the frame;
    /// outside one it happens at once. Unknown names are logged and ignored (returns false).
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    /// Prepares a scene over a few frames; see AsyncOperation. Null for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void ReloadActiveScene();
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    /// Called after each scene change with the new active scene.
    void AddSceneLoadedListener(std::function<void(Scene&)> listener);
    /// A process-start hook (the game's and the services' start-up): run once, right after the
    /// first scene has loaded and its objects have been created, in the order added. Added once
    /// the first scene is up, it runs at once.
    void AddStartupHook(std::function<void()> hook);

    // --- objects ---------------------------------------------------------------------------
    /// First active object with this name, or with this slash path from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (c && !c->destroyed_ && (includeInactive || c->isActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// Every live object of the active and persistent scenes, in creation order.
    std::vector<GameObject*> AllObjects() const;

    // --- application -----------------------------------------------------------------------
    /// The application went to the background or lost focus (true), or came back (false):
    /// tells every system and component once per change, and holds scaled time at 0 while
    /// paused (the time scale itself is left as the game set it).
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    /// Delivers OnApplicationQuit once and marks the engine as quitting.
    void Quit();
    bool quitRequested() const { return application_.quitting_; }

    /// State dump: every opted-in component's fields keyed by object path and type name.
    nlohmann::json Dump() const;

    // --- extensions ------------------------------------------------------------------------
    /// Per-engine state of a higher layer (the framework's singleton registry, its popup stack,
    /// ...): made on first use and freed with this engine after its objects were torn down, so
    /// every new Engine starts from clean state. T must be default-constructible.
    template <typename T>
    T& Extension() {
        static const size_t kind = NewExtensionKind();  // one small number per type, process-wide
        if (kind >= extensions_.size()) extensions_.resize(kind + 1);
        auto& slot = extensions_[kind];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    /// True while the destructor tears the world down (OnDestroy hooks may ask).
    bool tearingDown() const { return tearingDown_; }

private:
    friend class GameObject;
    friend class Component;

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct PendingAsync {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };

    /// The components whose type does work in one frame hook, in creation order, each flagged
    /// while it is started, active and enabled. The flags are packed 64 to a word, so a walk
    /// skips the pooled objects waiting inactive a word at a time.
    struct HookList {
        std::vector<Component*> members;
        std::vector<uint64_t> ready;  // bit i of word i / 64: member i is due its hook
        std::vector<uint64_t> idle;   // bit i: member i asked to be passed over (never ready)

        void Add(Component* member);
        static void SetBit(std::vector<uint64_t>& words, size_t slot, bool on) {
            const uint64_t bit = uint64_t{1} << (slot % 64);
            if (on)
                words[slot / 64] |= bit;
            else
                words[slot / 64] &= ~bit;
        }
        static bool Bit(const std::vector<uint64_t>& words, size_t slot) {
            return (words[slot / 64] >> (slot % 64)) & 1u;
        }
        void SetReady(size_t slot, bool on) { SetBit(ready, slot, on); }
        bool IsReady(size_t slot) const { return Bit(ready, slot); }
        bool IsIdle(size_t slot) const { return Bit(idle, slot); }
    };
    /// The update list's number in HookLists and Component::hookSlots_.
    static constexpr size_t kUpdateList = 1;
    /// One stretch of update walks with the same frame times, from walk `first` on.
    struct TimesRun {
        uint64_t first;
        FrameTimes times;
    };
    /// Frame times kept before idle components are woken to settle and older ones forgotten.
    static constexpr size_t kMaxTimesRuns = 64;

    /// The systems' hooks that run every frame, numbered as in systemHooks_.
    enum SystemHook : size_t {
        kOnFrameBegin,
        kOnFixedStep,
        kOnUpdate,
        kOnLateUpdate,
        kOnRender,
        kOnFrameEnd,
        kSystemHookCount
    };
    /// The frame hooks T overrides (bit 1 << SystemHook). One it cannot name from here (declared
    /// protected or private) counts as overridden.
    template <typename T>
    static constexpr uint8_t SystemHooksOf() {
        uint8_t hooks = 0;
        if (!requires {
                requires std::is_same_v<decltype(&T::OnFrameBegin), void (EngineSystem::*)()>;
            })
            hooks |= 1u << kOnFrameBegin;
        if (!requires {
                requires std::is_same_v<decltype(&T::OnFixedStep), void (EngineSystem::*)(float)>;
            })
            hooks |= 1u << kOnFixedStep;
        if (!requires {
                requires std::is_same_v<decltype(&T::OnUpdate), void (EngineSystem::*)()>;
            })
            hooks |= 1u << kOnUpdate;
        if (!requires {
                requires std::is_same_v<decltype(&T::OnLateUpdate), void (EngineSystem::*)()>;
            })
            hooks |= 1u << kOnLateUpdate;
        if (!requires {
                requires std::is_same_v<decltype(&T::OnRender), void (EngineSystem::*)()>;
            })
            hooks |= 1u << kOnRender;
        if (!requires {
                requires std::is_same_v<decltype(&T::OnFrameEnd), void (EngineSystem::*)()>;
            })
            hooks |= 1u << kOnFrameEnd;
        return hooks;
    }
    /// Calls `fn` on each system that overrides frame hook `hook`, in the order they were added
    /// (one added meanwhile waits for the next frame).
    template <typename Fn>
    void ForEachSystem(SystemHook hook, Fn&& fn) {
        const std::vector<EngineSystem*>& list = systemHooks_[hook];
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) fn(*list[i]);
    }

    [[noreturn]] static void NoEngine();

    GameObject& CreateObject(std::string name, GameObject* parent);
    void Register(Component* component);
    /// Brings the frame's bookkeeping in line with `component` after its active-and-enabled
    /// state may have changed: its flags in the hook lists, and whether a Start may be due.
    void NoteActivity(Component& component);
    void RequestDestroy() { destroyPending_ = true; }
    void RunStarts();
    void FlushDestroyed();
    void AdvanceAsyncLoads();
    void SwitchScene(const SceneEntry& entry);
    const SceneEntry* FindScene(std::string_view name) const;
    /// Calls `fn` on every started, active and enabled component in `list`, in order. A member
    /// switched on or off by an earlier member's hook is seen as it is when the walk gets there;
    /// those added meanwhile wait for the next frame.
    /// `cursor`, when given, holds the slot of the member being called.
    template <typename Fn>
    void ForEachLiveComponent(const HookList& list, Fn&& fn, size_t* cursor = nullptr);
    /// Notes this frame's times for UpdateTimes before the update walk.
    void LogUpdateTimes();
    /// Clears every idle flag of `list`, so its live members get their hook in the next walk.
    static void WakeIdle(HookList& list);
    /// A system that draws was added: components that idle because nothing drew wake up.
    void StartDrawing();
    /// The hook lists by hook number: bit 1 << number of Component::frameHooks_.
    std::array<HookList*, 3> HookLists() { return {&fixedUpdaters_, &updaters_, &lateUpdaters_}; }
    /// Drops the destroyed from the list of frame hook number `hook`.
    static void SweepDestroyed(HookList& list, size_t hook);

    EngineConfig config_;
    Time time_;
    Random random_;
    Application application_;
    std::unique_ptr<PreferenceStore> preferences_;  // opened on first use
    std::unique_ptr<Clock> clock_;
    IdRandom idRandom_;
    std::shared_ptr<MainThreadQueue> mainThreadQueue_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // The systems doing work in each frame hook (most systems use two or three of the six).
    std::array<std::vector<EngineSystem*>, kSystemHookCount> systemHooks_;
    struct SystemLookup {
        bool done = false;
        void* system = nullptr;  // the T* found, for the kind's own T
    };
    mutable std::vector<SystemLookup> systemLookups_;  // GetSystem's answers, by lookup kind
    std::vector<SceneEntry> scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> components_;  // creation order; nulled on destruction
    size_t deadSlots_ = 0;                // null entries in components_
    // The components whose type does work in each frame hook; the destroyed leave at the end of
    // the frame.
    HookList fixedUpdaters_;
    HookList updaters_;
    HookList lateUpdaters_;
    uint64_t updateWalks_ = 0;  // update walks finished
    bool walkingUpdates_ = false;
    size_t updateCursor_ = 0;  // during the update walk: the slot of the member being called
    std::vector<TimesRun> timesRuns_;  // the frame times of the walks, oldest first
    bool forgetOldTimes_ = false;      // idle members were woken: older runs go after this walk
    std::vector<Component*> pendingStart_;  // not started yet, in the order they are offered Start
    std::vector<Component*> startQueue_;    // RunStarts' working copy, kept for its capacity
    bool startsDue_ = false;  // a component of pendingStart_ may have become active and enabled
    std::optional<std::string> pendingScene_;
    std::vector<PendingAsync> asyncLoads_;
    std::vector<std::function<void(Scene&)>> sceneLoadedListeners_;
    std::vector<std::function<void()>> startupHooks_;
    bool firstSceneLoaded_ = false;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool destroyPending_ = false;
    bool quitDelivered_ = false;
    bool drawing_ = false;  // a system that draws was added
    Engine* previous_ = nullptr;
    static inline Engine* current_ = nullptr;
    bool tearingDown_ = false;
    static size_t NewExtensionKind();
    std::vector<std::shared_ptr<void>>
        extensions_;  // by extension kind; freed first, after teardown
};

}  // namespace engine
