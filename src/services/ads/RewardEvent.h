#pragma once

#include <cstdint>
#include <functional>

/// The event bus's identities; the bus defines the values.
enum class EventEnum : std::int32_t;

/// Hands a call to the main thread, where it runs in a coming frame. Safe from any thread.
using PostToMain = std::function<void(std::function<void()>)>;
