#pragma once
// The rule the three shared services follow: the first object of the class becomes `_instance` and
// survives scene loads; a copy that arrives with a later scene destroys its own object. `Instance()`
// finds an object in the loaded scenes when none is set yet.
#include "platform/engine/engine.h"

namespace sl {

template <class T>
bool claimSharedInstance(T& self, Ref<T>& instance) {
    if (!instance) {
        instance = Ref<T>(&self);
        self.gameObject().DontDestroyOnLoad();
        return true;
    }
    if (instance.get() != &self) self.engine().Destroy(self.gameObject());
    return false;
}

template <class T>
T* findSharedInstance(Ref<T>& instance) {
    if (instance) return instance.get();
    Engine* e = Engine::current();
    if (!e) return nullptr;
    T* found = e->FindObjectOfType<T>();
    if (found) {
        instance = Ref<T>(found);
        found->gameObject().DontDestroyOnLoad();
    }
    return found;
}

}  // namespace sl
