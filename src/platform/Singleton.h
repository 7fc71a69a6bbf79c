#pragma once

namespace engine {

/// The one object of class `T` that the whole game reaches by `T::Instance()`: a manager of the scene.
/// `T` derives from `Singleton<T>`, registers itself when it comes to life (its Awake, or Start where
/// the others must not see it before the first frame) and unregisters in its OnDestroy. `Instance()`
/// is null before and after, so the next scene in the same process starts without one.
template <class T>
class Singleton {
public:
    static T* Instance() { return _instance; }

protected:
    void RegisterInstance() { _instance = static_cast<T*>(this); }
    /// Leaves a newer instance registered.
    void UnregisterInstance() {
        if (_instance == static_cast<T*>(this)) {
            _instance = nullptr;
        }
    }

private:
    static inline T* _instance = nullptr;
};

} // namespace engine
