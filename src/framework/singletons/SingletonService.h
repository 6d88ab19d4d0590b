#pragma once

namespace engine {
class Transform;
}

namespace framework {

/// The persistent root object "Singletons" under which the managers that survive scene changes
/// live. One per running engine.
class SingletonService {
public:
    static constexpr const char* kRootName = "Singletons";

    /// The root's transform, created (and kept across scene changes) on first use; null when no
    /// engine runs or it is being torn down.
    static engine::Transform* parent();
};

}  // namespace framework
