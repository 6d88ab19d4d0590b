#pragma once

#include <concepts>

namespace framework {

/// Marker base of every event record posted on the buses. Records are plain values made by the
/// poster and handed by const reference to each handler; nobody keeps them afterwards.
struct IEvent {};

/// An event record type: anything deriving from IEvent.
template <typename T>
concept EventRecord = std::derived_from<T, IEvent>;

}  // namespace framework
