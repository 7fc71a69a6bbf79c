#include "services/events/EventManager.h"

struct EventManager::Registrations final : engine::ConnectionSource {
    EventManager* bus;
    explicit Registrations(EventManager* owner) : bus(owner) {}

    void Disconnect(std::uint64_t registration) override {
        // Only the registration this connection made: a later one for the same event stays.
        std::erase_if(bus->eventListeners,
                      [registration](const auto& entry) { return entry.second.registration == registration; });
    }
};

void EventManager::Awake() {
    RegisterInstance();
    _registrations = std::make_shared<Registrations>(this);
}

void EventManager::OnDestroy() {
    UnregisterInstance();
    _registrations.reset();
}

engine::ScopedConnection EventManager::RegisterEvent(EventEnum eventName, EventDelegate handler) {
    if (eventListeners.contains(eventName)) {
        return {};
    }
    const std::uint64_t registration = _nextRegistration++;
    eventListeners.emplace(eventName, Listener{std::move(handler), registration});
    return engine::ScopedConnection(_registrations, registration);
}

void EventManager::RemoveEvent(EventEnum eventName) { eventListeners.erase(eventName); }

void EventManager::DispatchEvent(EventEnum eventName) {
    _lastDispatched = eventName;
    const auto found = eventListeners.find(eventName);
    if (found == eventListeners.end()) {
        return;
    }
    EventDelegate& handler = found->second.handler;
    if (!handler.target) {
        // Its view is gone without unregistering; the event is dropped as if never registered.
        eventListeners.erase(found);
        return;
    }
    // Copied: the handler may remove itself or register others.
    const std::function<void()> call = handler.call;
    call();
}
