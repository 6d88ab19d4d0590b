#include "game/data/BDataRegistry.h"

#include <algorithm>

#include "engine/core/ProcessReset.h"

namespace game {
namespace {

struct Entry {
    std::unique_ptr<BDataRecord> record;
    BDataRegistry::Forget forget;
};

struct Store {
    std::vector<Entry> live;
    // Kept until Clear, so references to a retired record do not dangle.
    std::vector<std::unique_ptr<BDataRecord>> retired;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

void BDataRegistry::Adopt(std::unique_ptr<BDataRecord> record, Forget forget) {
    if (record) TheStore().live.push_back({std::move(record), forget});
}

// Returns a copy of the list, so a caller's loop is not disturbed if records are adopted or
// retired meanwhile.
std::vector<BDataRecord*> BDataRegistry::live() {
    std::vector<BDataRecord*> out;
    for (const auto& e : TheStore().live) out.push_back(e.record.get());
    return out;
}

void BDataRegistry::Retire(const BDataRecord* record) {
    auto& store = TheStore();
    const auto it = std::find_if(store.live.begin(), store.live.end(),
                                 [record](const Entry& e) { return e.record.get() == record; });
    if (it == store.live.end()) return;
    // Moved out first, because erase would otherwise destroy the record.
    Entry entry = std::move(*it);
    store.live.erase(it);
    if (entry.forget) entry.forget();
    // Without this the retired record's pause and quit handlers would still call Save.
    entry.record->Detach();
    store.retired.push_back(std::move(entry.record));
}

namespace {
// Records live for the process; a new engine (a test, a simulated night) starts from none loaded.
const bool kResetRegistered =
    engine::ProcessReset::Register("record registry", &BDataRegistry::Clear);
}  // namespace

void BDataRegistry::Clear() {
    auto& store = TheStore();
    // Take everything out first, so destructors run with the store already empty.
    std::vector<Entry> live = std::move(store.live);
    std::vector<std::unique_ptr<BDataRecord>> retired = std::move(store.retired);
    store.live.clear();
    store.retired.clear();
    // The records are still alive here; they are destroyed when the locals go out of scope.
    for (auto& e : live)
        if (e.forget) e.forget();
}

}  // namespace game
