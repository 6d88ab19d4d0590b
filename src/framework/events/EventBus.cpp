/*
 * Gives each constructed bus its own id from an atomic counter.
 */
#include "framework/events/EventBus.h"

#include <atomic>

namespace framework {
namespace {
std::atomic<uint64_t> g_nextBusId{1};
}  // namespace

EventBus::EventBus() : id_(g_nextBusId.fetch_add(1)) {}

}  // namespace framework
