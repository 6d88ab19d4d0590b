/*
 * Runs the game world. A call to Step carries one frame from the measured time through queued
 * main-thread work, first Starts, fixed steps, Update, LateUpdate and rendering, then frees what
 * was destroyed and only then changes scene. Components sit in a registry and in one list per
 * frame hook, where a ready bit and an idle bit per slot decide who is called; NoteActivity
 * derives the ready bits from each component's state. FlushDestroyed does the freeing after the
 * walks, so the lists do not shrink under them.
 */
#include "engine/core/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/ProcessReset.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {
// Limits how much lost time one frame makes up: with a fixed step of 0.02 s, at most 0.16 s.
constexpr int kMaxFixedStepsPerFrame = 8;
// Hooks run by a flush may destroy more objects, which takes another pass. The limit ends a chain
// that keeps feeding itself; what remains stays pending for the next flush.
constexpr int kMaxFlushPasses = 16;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      clock_(std::make_unique<SystemClock>()),
      mainThreadQueue_(std::make_shared<MainThreadQueue>()),
      active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // State kept for the process (catalogues, caches, counters) starts afresh with each engine.
    ProcessReset::RunAll();
    time_.SetFixedDeltaTime(config_.fixedDeltaTime);
    application_.SetHeadless(config_.headless);
    application_.SetVersion(config_.version);
    application_.SetPersistentDataPath(config_.dataPath);
    // Engines nest: the destructor puts the previous one back, so they must be destroyed in the
    // reverse order of their creation.
    previous_ = current_;
    current_ = this;
}

Engine::~Engine() {
    // Tear the world down while this engine is still current, so OnDestroy hooks can reach it.
    tearingDown_ = true;
    for (auto* scene : {active_.get(), persistent_.get()})
        for (const auto& o : scene->objects()) o->MarkDestroying();
    destroyPending_ = true;
    // The objects go before the systems, so OnDisable and OnDestroy still find the systems in
    // place.
    FlushDestroyed();
    systemLookups_.clear();
    drawing_ = false;
    for (auto& list : systemHooks_) list.clear();
    systems_.clear();
    // The queue is held by shared_ptr and can outlive this engine in other hands, so it is closed,
    // not just released.
    mainThreadQueue_->Close();
    current_ = previous_;
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    // Null brings back the system clock, so clock_ is never left empty.
    clock_ = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

size_t Engine::NewExtensionKind() {
    // Numbers are unique across the process, not per engine, and the atomic keeps them so when
    // threads ask at once.
    static std::atomic<size_t> next{0};
    return next++;
}

void Engine::NoEngine() {
    throw std::logic_error("no engine is running");
}

// --- frame ---------------------------------------------------------------------------------

void Engine::HookList::Add(Component* member) {
    members.push_back(member);
    // One word of bits serves 64 members: the 65th finds 1 * 64 < 65 and adds a second word. New
    // words start clear, so nothing is called before its flag is set.
    if (ready.size() * 64 < members.size()) {
        ready.push_back(0);
        idle.push_back(0);
    }
}

// Calls fn for the members whose ready bit is set, in the order they registered, passing over 64
// slots at once where a word is zero. The vectors are indexed afresh after each call because a
// hook may add members and so move their storage.
template <typename Fn>
void Engine::ForEachLiveComponent(const HookList& list, Fn&& fn, size_t* cursor) {
    // Components added during the walk wait a frame: they are not started yet, so their flags
    // stay clear until the next RunStarts and the words need no bound past `count`.
    const size_t words = (list.members.size() + 63) / 64;
    for (size_t word = 0; word < words; ++word) {
        uint64_t due = list.ready[word];
        // After bit 3 is called the mask drops bits 0 to 3: a member switched on in a later slot
        // of the word is still called in this walk, one in an earlier slot waits for the next.
        // After bit 63 the mask is zero and the word is done.
        while (due != 0) {
            const int bit = std::countr_zero(due);
            const size_t slot = word * 64 + static_cast<size_t>(bit);
            if (cursor) *cursor = slot;
            fn(*list.members[slot]);
            // The hook may have switched members of this word on or off: read it again, past
            // the one just called.
            due = list.ready[word] & (~uint64_t{1} << bit);
        }
    }
}

void Engine::Step(double measuredSeconds) {
    inFrame_ = true;
    time_.BeginFrame(measuredSeconds);
    ForEachSystem(kOnFrameBegin, [](EngineSystem& s) { s.OnFrameBegin(); });
    mainThreadQueue_->RunPending();
    // The signal handler only sets a flag; the quit hooks run here, in the frame, where ordinary
    // code may run.
    if (Application::SignalReceived()) {
        Application::ClearSignal();
        Quit();
    }

    // Comes before the fixed steps, so Start precedes a component's first FixedUpdate as well as
    // its first Update.
    RunStarts();

    fixedAccumulator_ += time_.deltaTime_;
    const double fixed = time_.fixedDeltaTime();
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step: 0.0199999999999 still counts as a
    // full 0.02.
    while (fixedAccumulator_ + 1e-9 >= fixed && steps < kMaxFixedStepsPerFrame) {
        time_.inFixedStep_ = true;
        ForEachLiveComponent(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
        ForEachSystem(kOnFixedStep,
                      [fixed](EngineSystem& s) { s.OnFixedStep(static_cast<float>(fixed)); });
        time_.inFixedStep_ = false;
        fixedAccumulator_ -= fixed;
        ++steps;
    }
    // Drops the backlog after a long hitch. With 1 s accumulated and steps of 0.02 s, eight steps
    // leave 0.84 s, which is cut to 0.02 s; otherwise the following frames would run at the limit
    // too.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, fixed);

    // Must come before the walk: updateWalks_ still holds the number of the walk about to begin,
    // and a new run of times is filed under it.
    LogUpdateTimes();
    walkingUpdates_ = true;
    ForEachLiveComponent(
        updaters_, [](Component& c) { c.Update(); }, &updateCursor_);
    walkingUpdates_ = false;
    ++updateWalks_;
    if (forgetOldTimes_) {
        // Every component that owed older frames was called in this walk and settled them.
        timesRuns_.erase(timesRuns_.begin(), timesRuns_.end() - 1);
        forgetOldTimes_ = false;
    }
    ForEachSystem(kOnUpdate, [](EngineSystem& s) { s.OnUpdate(); });
    ForEachLiveComponent(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
    ForEachSystem(kOnLateUpdate, [](EngineSystem& s) { s.OnLateUpdate(); });
    ForEachSystem(kOnRender, [](EngineSystem& s) { s.OnRender(); });

    FlushDestroyed();
    if (pendingScene_) {
        // The request is taken out before the switch, because scene code run by the switch may ask
        // for another scene. That new request then survives until the next frame.
        const auto name = std::move(*pendingScene_);
        pendingScene_.reset();
        if (const SceneEntry* entry = FindScene(name)) SwitchScene(*entry);
    }
    AdvanceAsyncLoads();
    // Cleared before OnFrameEnd, so a LoadScene call from there switches at once instead of
    // waiting a frame.
    inFrame_ = false;
    ForEachSystem(kOnFrameEnd, [](EngineSystem& s) { s.OnFrameEnd(); });
}

void Engine::StepFrames(int frames, double seconds) {
    // A quit requested during a frame lets that frame finish and skips the rest.
    for (int i = 0; i < frames && !quitRequested(); ++i) Step(seconds);
}

void Engine::RunStarts() {
    // Most frames nothing waiting can start (pooled objects sit inactive): the queue is only
    // walked after one of its components became active and enabled.
    if (!startsDue_) return;
    // Lowered before the walk, so a component created by a Start can raise it again for the next
    // frame.
    startsDue_ = false;
    // Start may create components; those join the queue and start next frame.
    std::vector<Component*>& queue = startQueue_;
    // The swap gives the walk a list of its own: components registered by a Start go to
    // pendingStart_ without disturbing the loop, and both buffers keep their capacity between
    // frames.
    queue.swap(pendingStart_);
    pendingStart_.clear();
    for (Component* c : queue) {
        if (c->destroyed_ || c->started_) continue;
        if (c->isActiveAndEnabled()) {
            // Set before NoteActivity, which marks only started components as ready.
            c->started_ = true;
            NoteActivity(*c);  // due its frame hooks from now on
            c->Start();
        } else {
            pendingStart_.push_back(c);  // starts when it first becomes active
        }
    }
    queue.clear();
}

// Stores frame times as runs of equal values. If walks 0 to 9 took 1/60 s and walk 10 takes 1/30
// s, there are two entries, starting at 0 and 10. UpdateTimes reads them back for components that
// sat out some walks.
void Engine::LogUpdateTimes() {
    const FrameTimes now{time_.deltaTime_, time_.unscaledDeltaTime_};
    if (!timesRuns_.empty() && timesRuns_.back().times == now) return;
    // Keeps the log bounded: idle components are made due in the coming walk, after which Step
    // drops all runs but the newest.
    if (timesRuns_.size() >= kMaxTimesRuns) {
        WakeIdle(updaters_);
        forgetOldTimes_ = true;
    }
    timesRuns_.push_back({updateWalks_, now});
}

// Gives the frame times of a given walk and, in *next, the walk where they change, or UINT64_MAX
// if they have not changed since. With runs starting at 0 and 10, walk 7 yields the first run and
// *next = 10, so a caller can settle walks 7 to 9 together. A walk older than the log gets the
// oldest run.
Engine::FrameTimes Engine::UpdateTimes(uint64_t walk, uint64_t* next) const {
    *next = UINT64_MAX;
    if (timesRuns_.empty()) return FrameTimes{time_.deltaTime_, time_.unscaledDeltaTime_};
    // Callers ask about recent walks: the run is found from the newest end.
    size_t run = timesRuns_.size() - 1;
    while (run > 0 && timesRuns_[run].first > walk) --run;
    if (run + 1 < timesRuns_.size()) *next = timesRuns_[run + 1].first;
    return timesRuns_[run].times;
}

void Engine::SetUpdateIdle(Component& component, bool idle) {
    // Without an Update hook the slot number was never assigned and would point at another
    // component's bits.
    if (!(component.frameHooks_ & Component::kUpdateHook) || component.destroyed_) return;
    const size_t slot = component.hookSlots_[kUpdateList];
    if (updaters_.IsIdle(slot) == idle) return;
    HookList::SetBit(updaters_.idle, slot, idle);
    // Waking alone does not make a component due; it must also be started and active.
    updaters_.SetReady(slot, !idle && component.started_ && component.isActiveAndEnabled());
}

void Engine::WakeIdle(HookList& list) {
    for (size_t word = 0; word < list.idle.size(); ++word) {
        // bits &= bits - 1 removes the lowest set bit: 1010 visits slot 1, becomes 1000, then
        // visits slot 3.
        for (uint64_t bits = list.idle[word]; bits != 0; bits &= bits - 1) {
            const size_t slot = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            const Component& c = *list.members[slot];
            list.SetReady(slot, c.started_ && c.isActiveAndEnabled());
        }
        list.idle[word] = 0;
    }
}

void Engine::StartDrawing() {
    drawing_ = true;
    WakeIdle(updaters_);
}

void Engine::Register(Component* component) {
    component->registryIndex_ = components_.size();
    components_.push_back(component);
    pendingStart_.push_back(component);
    const auto lists = HookLists();
    // The lists must come in the order of the FrameHook bits: index 1 tests 1u << 1, which is
    // kUpdateHook.
    for (size_t hook = 0; hook < lists.size(); ++hook) {
        if (!(component->frameHooks_ & (1u << hook))) continue;
        component->hookSlots_[hook] = static_cast<uint32_t>(lists[hook]->members.size());
        lists[hook]->Add(component);  // its flag is set just below
    }
    NoteActivity(*component);
}

// Ready bits are a cache of enabled, object activity, started and destroyed, so this has to run
// after a change to any of them, or hooks are missed or called wrongly.
void Engine::NoteActivity(Component& component) {
    const bool live = component.isActiveAndEnabled();
    if (live && !component.started_) startsDue_ = true;
    const bool ready = live && component.started_;
    const auto lists = HookLists();
    for (size_t hook = 0; hook < lists.size(); ++hook) {
        if (!(component.frameHooks_ & (1u << hook))) continue;
        const size_t slot = component.hookSlots_[hook];
        // Reactivating a component does not end its idling; the idle bit has to be cleared
        // separately.
        lists[hook]->SetReady(slot, ready && !lists[hook]->IsIdle(slot));
    }
}

// Closes the gaps left by destroyed members and keeps the order of the rest. With A, a destroyed
// B, and C, C moves from slot 2 to 1 along with its two bits. Since kept never passes i, no unread
// slot is overwritten.
void Engine::SweepDestroyed(HookList& list, size_t hook) {
    size_t kept = 0;
    for (size_t i = 0; i < list.members.size(); ++i) {
        Component* c = list.members[i];
        if (c->destroyed_) continue;
        c->hookSlots_[hook] = static_cast<uint32_t>(kept);
        list.members[kept] = c;
        list.SetReady(kept, list.IsReady(i));
        HookList::SetBit(list.idle, kept, list.IsIdle(i));
        ++kept;
    }
    list.members.resize(kept);
    const size_t words = (kept + 63) / 64;
    list.ready.resize(words);
    list.idle.resize(words);
    // Add reuses a partly filled word without clearing it, so a leftover idle bit would silence
    // the next component to take that slot. With 3 members kept the mask is 111; with a multiple
    // of 64 there is nothing to trim.
    if (kept % 64 != 0) {  // no stale bits past the end
        const uint64_t inside = (uint64_t{1} << (kept % 64)) - 1;
        list.ready.back() &= inside;
        list.idle.back() &= inside;
    }
}

void Engine::FlushDestroyed() {
    for (int pass = 0; pass < kMaxFlushPasses && destroyPending_; ++pass) {
        // Lowered before the hooks run, so a destruction they request can raise it and bring on
        // another pass.
        destroyPending_ = false;

        // 1. Hooks, while everything still exists.
        std::vector<GameObject*> dying;
        // Gathered first and called afterwards, because hooks may create objects or components and
        // so change the containers being read.
        std::vector<Component*> dyingComponents;
        for (auto* scene : {active_.get(), persistent_.get()}) {
            for (const auto& o : scene->objects()) {
                if (o->destroying_) dying.push_back(o.get());
                for (const auto& c : o->components_)
                    if (!c->destroyed_ && (c->destroyRequested_ || o->destroying_))
                        dyingComponents.push_back(c.get());
            }
        }
        for (Component* c : dyingComponents) {
            // Set ahead of the hooks, so the component already counts as inactive and a later pass
            // cannot collect it again.
            c->destroyed_ = true;
            NoteActivity(*c);
            // Hooks come in pairs: OnDisable only after a delivered OnEnable, OnDestroy only after
            // Awake.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
                // The slot is emptied, not erased, so the other components' registryIndex_ values
                // stay right.
                components_[c->registryIndex_] = nullptr;
                ++deadSlots_;
            }
        }
        const auto destroyed = [](Component* c) { return c->destroyed_; };
        // The start queue and hook lists hold raw pointers, which must go before the components
        // are freed below.
        std::erase_if(pendingStart_, destroyed);
        if (!dyingComponents.empty()) {
            const auto lists = HookLists();
            for (size_t hook = 0; hook < lists.size(); ++hook) SweepDestroyed(*lists[hook], hook);
        }

        // 2. Unlink the dying from the living, then free them.
        for (GameObject* o : dying) {
            Transform* parent = o->transform_.parent();
            // Only a surviving parent needs its child list corrected; a dying one has its list
            // cleared in this same loop.
            if (parent && !parent->gameObject().destroying_) o->transform_.Detach();
            o->transform_.parent_ = nullptr;
            o->transform_.children_.clear();
        }
        for (auto* scene : {active_.get(), persistent_.get()}) {
            for (const auto& o : scene->objects_)
                if (!o->destroying_)
                    std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
            // Only objects whose hooks ran in this pass: one destroyed by a hook waits for the
            // next.
            std::erase_if(scene->objects_, [&dying](const auto& o) {
                return o->destroying_ &&
                       std::find(dying.begin(), dying.end(), o.get()) != dying.end();
            });
        }
    }
    // Compact the registry now and then so it does not grow without bound.
    if (components_.size() > 64 && (components_.size() - deadSlots_) * 2 < components_.size()) {
        // Runs once more than half the slots are dead: of 100 slots, 51 dead give 49 * 2 < 100,
        // while 50 do not. Indices are then renumbered to match.
        std::erase(components_, nullptr);
        deadSlots_ = 0;
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    }
}

// --- scenes --------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

const Engine::SceneEntry* Engine::FindScene(std::string_view name) const {
    // If a name is registered twice, the first registration wins.
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Engine::HasScene(std::string_view name) const {
    return FindScene(name) != nullptr;
}

std::optional<std::string> Engine::SceneNameAt(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s.buildIndex == buildIndex) return s.name;
    return std::nullopt;
}

bool Engine::LoadScene(const std::string& name) {
    const SceneEntry* entry = FindScene(name);
    if (!entry) {
        spdlog::error("Scene '{}' is not registered", name);
        return false;
    }
    // During a frame only the name is noted, so running hooks keep their scene; a second request
    // in the same frame replaces the first. True therefore means accepted, not yet loaded.
    if (inFrame_)
        pendingScene_ = name;
    else
        SwitchScene(*entry);
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    const auto name = SceneNameAt(buildIndex);
    if (!name) {
        spdlog::error("No scene has build index {}", buildIndex);
        return false;
    }
    return LoadScene(*name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!FindScene(name)) {
        spdlog::error("Scene '{}' is not registered", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    asyncLoads_.push_back({name, op});
    return op;
}

void Engine::ReloadActiveScene() {
    LoadScene(active_->name());
}

void Engine::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    sceneLoadedListeners_.push_back(std::move(listener));
}

// Loads advance one at a time in the order requested, so one held back by allowSceneActivation
// also holds up those behind it. The frames only pace the progress: with asyncLoadFrames at 3 it
// reads 0.3, 0.6, 0.9. The scene is built in SwitchScene.
void Engine::AdvanceAsyncLoads() {
    if (asyncLoads_.empty()) return;
    PendingAsync& load = asyncLoads_.front();
    AsyncOperation& op = *load.op;
    // At least one frame, which also keeps the division below from dividing by zero.
    const int frames = std::max(1, config_.asyncLoadFrames);
    op.framesPrepared_ = std::min(op.framesPrepared_ + 1, frames);
    op.progress_ = 0.9f * static_cast<float>(op.framesPrepared_) / static_cast<float>(frames);
    if (op.framesPrepared_ < frames || !op.allowActivation_) return;

    // Taken out of the list before the switch: scene code may queue further loads, which can move
    // the entries and leave load dangling.
    PendingAsync done = std::move(load);
    asyncLoads_.erase(asyncLoads_.begin());
    if (const SceneEntry* entry = FindScene(done.name)) SwitchScene(*entry);
    // Marked finished first, so the callbacks see a completed operation.
    done.op->progress_ = 1.0f;
    done.op->done_ = true;
    for (auto& cb : done.op->completed_) cb();
}

// Systems hear of the unloading while the old scene is whole, and its objects are gone before the
// new one exists. Persistent objects are left alone.
void Engine::SwitchScene(const SceneEntry& entry) {
    for (auto& s : systems_) s->OnSceneUnloading(*active_);
    for (const auto& o : active_->objects()) o->MarkDestroying();
    destroyPending_ = true;
    FlushDestroyed();
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    spdlog::info("Scene '{}' loaded", entry.name);
    // active_ is already the new scene, so parentless objects made by the builder land in it.
    if (entry.builder) entry.builder(*active_);
    for (auto& s : systems_) s->OnSceneLoaded(*active_);
    for (auto& l : sceneLoadedListeners_) l(*active_);
    if (!firstSceneLoaded_) {
        firstSceneLoaded_ = true;
        // With firstSceneLoaded_ already set, a hook added by one of these hooks runs at once
        // instead of joining the list being walked.
        const auto hooks = std::move(startupHooks_);
        for (const auto& hook : hooks) hook();
    }
}

void Engine::AddStartupHook(std::function<void()> hook) {
    if (firstSceneLoaded_)
        hook();
    else
        startupHooks_.push_back(std::move(hook));
}

// --- objects -------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *owned;
    // A child joins its parent's scene, so one created under a persistent object is persistent as
    // well.
    Scene* scene = parent ? parent->scene_ : active_.get();
    scene->Adopt(std::move(owned));
    if (parent) {
        ref.transform_.Attach(&parent->transform_);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return ref;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto* scene : {active_.get(), persistent_.get()})
        for (const auto& o : scene->objects())
            if (!o->destroying_) out.push_back(o.get());
    return out;
}

// Finds only active objects, looking in the active scene before the persistent one. A plain name
// matches at any depth; "A/B/C" takes a root named A and looks up "B/C" below it, trying the next
// root of that name if this one has no active match.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (auto* scene : {active_.get(), persistent_.get()}) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                if (root->name() != rootName || root->destroying_) continue;
                Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
            }
        }
        return nullptr;
    }
    for (GameObject* o : AllObjects())
        if (o->name() == nameOrPath && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (GameObject* o : AllObjects())
        if (o->tag() == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : AllObjects())
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

// --- application ---------------------------------------------------------------------------

PreferenceStore& Engine::preferences() {
    // Created on first use, so the data path must be set by then; changing it later does not move
    // the store.
    if (!preferences_) {
        const auto& folder = application_.persistentDataPath();
        preferences_ = std::make_unique<PreferenceStore>(
            folder.empty() ? PreferenceStore::InMemory() : PreferenceStore::InFolder(folder));
    }
    return *preferences_;
}

void Engine::NotifyPause(bool paused) {
    if (application_.paused_ == paused) return;
    application_.paused_ = paused;
    time_.applicationPaused_ = paused;  // from the next frame on
    for (auto& s : systems_) s->OnApplicationPause(paused);
    // Walked by index with the size read each time, because a hook may add components and move the
    // storage. Destroyed components leave null entries.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled())
            c->OnApplicationPause(paused);
    // Saved after the hooks so that what they wrote is included; a store nobody has used is not
    // created for this.
    if (paused && preferences_) preferences_->Save();
}

void Engine::NotifyFocus(bool focused) {
    if (application_.focused_ == focused) return;
    application_.focused_ = focused;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled())
            c->OnApplicationFocus(focused);
}

void Engine::Quit() {
    // A signal and a direct call may both ask to quit; the hooks run once.
    if (quitDelivered_) return;
    quitDelivered_ = true;
    application_.quitting_ = true;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationQuit();
    for (auto& s : systems_) s->OnApplicationQuit();
    if (preferences_) preferences_->Save();
}

nlohmann::json Engine::Dump() const {
    nlohmann::json objects = nlohmann::json::object();
    for (GameObject* o : AllObjects()) {
        nlohmann::json entry = nlohmann::json::object();
        for (const auto& c : o->components()) {
            if (c->destroyed_) continue;
            nlohmann::json fields = nlohmann::json::object();
            if (c->Inspect(fields)) entry[c->TypeName()] = std::move(fields);
        }
        if (entry.empty()) continue;
        std::string key = o->Path();
        // Objects sharing a path get numbered keys: "A/B", "A/B#2", "A/B#3".
        for (int n = 2; objects.contains(key); ++n) key = o->Path() + "#" + std::to_string(n);
        objects[key] = std::move(entry);
    }
    return {{"frame", time_.frameCount()},
            {"time", time_.time()},
            {"realtime", time_.realtimeSinceStartup()},
            {"timeScale", time_.timeScale()},
            {"paused", application_.paused_},
            {"scene", active_->name()},
            {"objects", std::move(objects)}};
}

}  // namespace engine
