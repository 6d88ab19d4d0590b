#pragma once

#include <memory>
#include <vector>

#include "game/data/BDataRecord.h"

namespace game {

/// Owner of the process's live player records (one per record type), so that the whole store
/// can be walked (clearing all data) and emptied (tests start from a clean state).
///
/// A record taken out of use (BDataBlock::Delete) is retired rather than freed: it stops
/// saving, but anything still holding one of its values keeps a valid object until Clear.
class BDataRegistry {
public:
    /// Clears the record type's static slot.
    using Forget = void (*)();

    /// Takes ownership of a newly live record; `forget` empties its type's slot.
    static void Adopt(std::unique_ptr<BDataRecord> record, Forget forget);
    /// The live records in the order they were first touched.
    static std::vector<BDataRecord*> live();
    /// Takes `record` out of use: its slot is emptied and it no longer saves.
    static void Retire(const BDataRecord* record);
    /// Forgets every record, live or retired, without saving, and frees them.
    static void Clear();
};

}  // namespace game
