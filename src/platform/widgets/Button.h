/*
 * Passes the click handed down by the Selectable base to a replaceable callback; with none set, a
 * click does nothing.
 */
#pragma once

#include "platform/widgets/Selectable.h"

#include <functional>

namespace engine {

class Button final : public Selectable {
public:
    std::function<void()> onClick;

protected:
    void OnClick() override {
        if (onClick) {
            onClick();
        }
    }
};

} // namespace engine
