#pragma once

#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ScopedConnection.h"
#include "platform/Singleton.h"
#include "services/events/EventEnum.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

/// A handler of the event bus: a call bound to the object that registered it. It is never called once
/// that object has been destroyed.
struct EventDelegate {
    engine::Ref<engine::Object> target;
    std::function<void()> call;
};

/// The one-to-one bus between whoever learns an outcome (the advertising front learns that a reward
/// video was watched to its end) and the view that offered the reward and knows what to grant. One
/// handler per event: a second registration is ignored, and dispatching an event nobody registered
/// does nothing.
class EventManager final : public engine::Component, public engine::Singleton<EventManager> {
public:
    void Awake() override;
    void OnDestroy() override;

    /// Stores `handler` unless `eventName` already has one. The connection removes the handler again
    /// when it ends, so a view that keeps it as a member unregisters with its destruction; the
    /// connection of an ignored registration is empty.
    engine::ScopedConnection RegisterEvent(EventEnum eventName, EventDelegate handler);
    void RemoveEvent(EventEnum eventName);
    /// Calls the handler once, at once; it stays registered.
    void DispatchEvent(EventEnum eventName);
    /// The event of the last DispatchEvent, handled or not; for the driver's state dump.
    std::optional<EventEnum> LastDispatched() const { return _lastDispatched; }

private:
    // One list per event, holding at most one handler; the target tells when that handler's view is gone.
    struct Listener {
        engine::Ref<engine::Object> target;
        engine::CallbackList<> handler;
    };

    std::map<EventEnum, std::unique_ptr<Listener>> eventListeners;
    std::optional<EventEnum> _lastDispatched;
};
