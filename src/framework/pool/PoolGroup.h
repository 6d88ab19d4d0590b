#pragma once

#include <string>
#include <vector>

#include "framework/singletons/Prefab.h"

namespace framework {

/// One pooled kind of a group: its template and how many copies to make in advance.
struct PoolObject {
    int id = 0;
    Prefab ob;
    int amount = 0;
};

/// An authored group of pooled kinds, addressed by `id`; `name` is for authoring only.
struct PoolGroup {
    std::string name;
    int id = 0;
    std::vector<PoolObject> listPoolObject;
};

}  // namespace framework
