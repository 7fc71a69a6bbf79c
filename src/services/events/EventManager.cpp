#include "services/events/EventManager.h"

void EventManager::Awake() {
    RegisterInstance();
}

void EventManager::OnDestroy() {
    UnregisterInstance();
}

engine::ScopedConnection EventManager::RegisterEvent(EventEnum eventName, EventDelegate handler) {
    std::unique_ptr<Listener>& listener = eventListeners[eventName];
    if (listener && !listener->handler.Empty()) {
        return {};
    }
    // A fresh list: the connection of a registration removed earlier holds the old one, so ending it
    // leaves this registration alone.
    listener = std::make_unique<Listener>();
    listener->target = handler.target;
    return listener->handler.Connect(std::move(handler.call));
}

void EventManager::RemoveEvent(EventEnum eventName) {
    eventListeners.erase(eventName);
}

void EventManager::DispatchEvent(EventEnum eventName) {
    _lastDispatched = eventName;
    const auto found = eventListeners.find(eventName);
    if (found == eventListeners.end()) {
        return;
    }
    if (!found->second->target) {
        // Its view is gone without unregistering; the event is dropped as if never registered.
        eventListeners.erase(found);
        return;
    }
    // The handler may remove itself or register others; the list stays whole while it runs.
    found->second->handler();
}
