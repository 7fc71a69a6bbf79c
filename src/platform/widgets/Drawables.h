#pragma once

#include "platform/Object.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/SpriteRenderer.h"

#include <cstddef>
#include <vector>

namespace engine {

/// The scene's sprites and canvases in the order they were added, so that drawing a frame and finding
/// the canvas under the pointer need not look through every object. Destroyed ones read as empty and
/// are swept out as more are added.
class Drawables {
public:
    void Add(SpriteRenderer& sprite) { Add(_sprites, sprite); }
    void Add(Canvas& canvas) { Add(_canvases, canvas); }

    /// Calls `fn` for each sprite that still exists, in the order they were added.
    template <class Fn>
    void ForEachSprite(Fn&& fn) const {
        ForEach(_sprites, fn);
    }
    template <class Fn>
    void ForEachCanvas(Fn&& fn) const {
        ForEach(_canvases, fn);
    }

private:
    template <class T>
    struct List {
        std::vector<Ref<T>> refs;
        std::size_t sizeAfterSweep = 0;
    };

    template <class T>
    static void Add(List<T>& list, T& item) {
        // Sweeping whenever the list has doubled keeps it within twice the live ones, at a constant
        // cost per addition.
        if (list.refs.size() >= 2 * list.sizeAfterSweep + 64) {
            std::erase_if(list.refs, [](const Ref<T>& ref) { return !ref; });
            list.sizeAfterSweep = list.refs.size();
        }
        list.refs.emplace_back(item);
    }
    template <class T, class Fn>
    static void ForEach(const List<T>& list, Fn& fn) {
        for (const Ref<T>& ref : list.refs) {
            if (T* item = ref.Get()) {
                fn(*item);
            }
        }
    }

    List<SpriteRenderer> _sprites;
    List<Canvas> _canvases;
};

} // namespace engine
