#pragma once

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "framework/lifecycle/MonoCallback.h"
#include "framework/lifecycle/Subscription.h"
#include "game/data/BDataHelper.h"
#include "game/data/BDataRecord.h"
#include "game/data/BDataRegistry.h"
#include "game/data/BDataSerializer.h"

namespace game {

/// Base of a persistent player record T (T derives from BDataBlock<T>): one live instance per
/// process, loaded from its file on first touch, and written back whole each time the app goes
/// to the background and once when it quits.
///
/// T provides:
/// - `static constexpr const char* kFullTypeName`, the file name ("Game.DataResource");
/// - a public parameterless constructor leaving every field empty;
/// - `template <typename Self, typename Visit> static void VisitFields(Self&, Visit&&)` calling
///   `visit("<field name>", self.<field>, <default>)` for each stored field in declaration
///   order (BValue fields as shared_ptr, dictionaries as optional<BDictionary>);
/// - an `Init()` override that calls `BDataBlock::Init()` first, then `FillDefaults()`.
///
/// `instance()` loads the file (a missing or damaged one gives an empty record), stores the
/// record as the live instance and only then calls Init, so code inside Init that goes through
/// the static accessors reaches this same instance. The base Init subscribes the record to the
/// lifecycle hub (MonoCallback): pause(true) saves, pause(false) does not, quit saves. If the
/// hub is not available (no engine yet) or was replaced by a new engine's, the record subscribes
/// again the next time it is touched. Main thread only.
template <typename T>
class BDataBlock : public BDataRecord {
public:
    /// The live record, loading it on first use.
    static T& instance() {
        if (s_instance) {
            s_instance->EnsureSubscribed();
            return *s_instance;
        }
        std::unique_ptr<T> record = BDataHelper::LoadRecord<T>(T::kFullTypeName);
        T* live = record.get();
        s_instance = live;
        BDataRegistry::Adopt(std::move(record), &ForgetInstance);
        static_cast<BDataBlock*>(live)->Init();
        return *live;
    }
    /// True once the record has been touched in this process (never loads it).
    static bool hasInstance() { return s_instance != nullptr; }

    /// Writes the live record (loading it first if needed). False (logged) on failure.
    static bool Save() { return BDataHelper::Save(instance(), T::kFullTypeName); }
    /// Forgets the live record and deletes its file; the next touch starts from defaults. The
    /// forgotten record stops saving. Never call it from the record's own change handlers.
    static void Delete() {
        if (s_instance) BDataRegistry::Retire(s_instance);
        BDataHelper::Delete(T::kFullTypeName);
    }

    std::string_view fullTypeName() const final { return T::kFullTypeName; }

    nlohmann::json ToJson() const override {
        nlohmann::json out = unknownFields_;
        T::VisitFields(static_cast<const T&>(*this),
                       [&](const char* name, const auto& field, const auto&, const auto&...) {
                           BDataSerializer::Write(out, name, field);
                       });
        return out;
    }

    void FromJson(const nlohmann::json& fields) override {
        if (!fields.is_object()) return;
        T::VisitFields(static_cast<T&>(*this),
                       [&](const char* name, auto& field, const auto&, const auto&... range) {
                           BDataSerializer::Read(fields, name, field, T::kFullTypeName, range...);
                       });
        unknownFields_ = nlohmann::json::object();
        for (const auto& [key, value] : fields.items())
            if (key != BDataSerializer::kVersionKey && !IsField(key)) unknownFields_[key] = value;
        formatVersion_ = std::max<std::int64_t>(BDataSerializer::VersionOf(fields),
                                                BDataSerializer::kFormatVersion);
        if (formatVersion_ > BDataSerializer::kFormatVersion)
            spdlog::warn(
                "{}: written by a newer version of the game (format {} > {}); its {} field(s) "
                "this version does not know are kept",
                T::kFullTypeName, formatVersion_, BDataSerializer::kFormatVersion,
                unknownFields_.size());
    }

    void ResetToDefaults() override {
        T::VisitFields(static_cast<T&>(*this),
                       [](const char*, auto& field, const auto& fallback, const auto&... range) {
                           BDataSerializer::Reset(field, fallback, range...);
                       });
    }

    void Detach() final {
        pauseSubscription_.Unsubscribe();
        quitSubscription_.Unsubscribe();
    }

protected:
    BDataBlock() = default;

    /// Called once when the record becomes live (loaded or new): subscribes to the hub.
    virtual void Init() { SubscribeToHub(); }
    /// Gives every still-empty field its default, in declaration order.
    void FillDefaults() {
        T::VisitFields(static_cast<T&>(*this),
                       [](const char*, auto& field, const auto& fallback, const auto&... range) {
                           BDataSerializer::FillDefault(field, fallback, range...);
                       });
    }

    /// Going to the background (true) saves; coming back (false) does not.
    void MonoCallback_ApplicationOnPause(bool paused) {
        if (paused) Save();
    }
    void MonoCallback_ApplicationOnQuit() { Save(); }

    /// Puts `replacement` in the place of a field (the "read and replace" accessors). Followers
    /// of the old value are not moved over; references to it stay valid only while someone else
    /// still holds it. A null replacement is refused (logged).
    template <typename V>
    static void ReplaceField(std::shared_ptr<BValue<V>>& field,
                             std::shared_ptr<BValue<V>> replacement, const char* name) {
        if (!replacement) {
            spdlog::warn("{}: refused to replace '{}' with nothing", T::kFullTypeName, name);
            return;
        }
        field = std::move(replacement);
    }

private:
    static void ForgetInstance() { s_instance = nullptr; }
    bool IsField(std::string_view key) const {
        bool found = false;
        T::VisitFields(static_cast<const T&>(*this),
                       [&](const char* name, const auto&...) { found = found || key == name; });
        return found;
    }

    void SubscribeToHub() {
        framework::MonoCallback* hub = framework::MonoCallback::instance();
        if (!hub) return;
        pauseSubscription_ = hub->applicationOnPause.Subscribe(
            [this](bool paused) { MonoCallback_ApplicationOnPause(paused); });
        quitSubscription_ =
            hub->applicationOnQuit.Subscribe([this] { MonoCallback_ApplicationOnQuit(); });
    }
    void EnsureSubscribed() {
        if (!quitSubscription_.active()) SubscribeToHub();
    }

    static inline T* s_instance = nullptr;
    framework::Subscription pauseSubscription_;
    framework::Subscription quitSubscription_;
};

}  // namespace game
