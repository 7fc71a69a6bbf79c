#pragma once

#include <functional>

/// Hands a call to the main thread, where it runs in a coming frame. Safe from any thread.
using PostToMain = std::function<void(std::function<void()>)>;
