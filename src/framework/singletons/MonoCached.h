#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace framework {

/// Base of the framework's scene components: its own object and transform at hand. The engine's
/// component already keeps both, so these accessors cost no lookup.
class MonoCached : public engine::Component {
public:
    engine::GameObject& gameObjectCached() const { return gameObject(); }
    engine::Transform& transformCached() const { return transform(); }
};

}  // namespace framework
