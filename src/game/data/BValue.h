#pragma once

#include "framework/lifecycle/BValue.h"

namespace game {

/// The records' fields are the framework's observable values.
using framework::BValue;

}  // namespace game
