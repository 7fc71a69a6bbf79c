#include "flow/TableCamera.h"

#include "board/CardPhysics.h"
#include "flow/GameControll.h"
#include "flow/ScreenFit.h"
#include "flow/TableScene.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace {

/// Fingers closer than this (logical pixels) are one point: their pinch pans but does not zoom, as a
/// mouse's two buttons do.
constexpr float kLeastPinch = 24;

float HalfVisibleWidth(const engine::Camera& camera) {
    return camera.ScreenSize().x / (2 * camera.PixelsPerUnit());
}

engine::Vec2 Midpoint(engine::Vec2 a, engine::Vec2 b) {
    return (a + b) * 0.5f;
}

} // namespace

float TableCamera::Zoom(const engine::Camera& camera) {
    return ScreenFit::HomeView(camera).orthographicSize / camera.orthographicSize;
}

engine::Vec2 TableCamera::TableExtent(const engine::Camera& camera) {
    const engine::Camera home = ScreenFit::HomeView(camera);
    return {std::max(HalfVisibleWidth(home), ScreenFit::TableHalfWidth(home) + kCardWidth / 2),
            std::max(home.orthographicSize, kTableHalfSize.y + kCardHeight / 2)};
}

engine::Vec3 TableCamera::AtHomeSpot(const engine::Camera& camera, engine::Vec3 home) {
    // The home view is centred on the table; written out so that at the home view it is exact.
    const float scale = camera.orthographicSize / ScreenFit::HomeView(camera).orthographicSize;
    return {camera.position.x + home.x * scale, camera.position.y + home.y * scale, home.z};
}

float TableCamera::WidestSize(const engine::Camera& camera) {
    const engine::Vec2 extent = TableExtent(camera);
    const engine::Vec2 screen = camera.ScreenSize();
    return std::max(extent.y, extent.x * screen.y / screen.x);
}

void TableCamera::ShowHome(engine::Camera& camera) {
    const engine::Camera home = ScreenFit::HomeView(camera);
    camera.position = home.position;
    camera.orthographicSize = home.orthographicSize;
}

void TableCamera::Clamp(engine::Camera& camera, float closest) {
    const float widest = WidestSize(camera);
    // A gesture from outside (a driver's pinch over 1e30 units, a wheel turned a billion notches) must
    // not leave the view at infinity or NaN, where no clamp brings it back.
    if (!std::isfinite(camera.orthographicSize)) {
        camera.orthographicSize = widest;
    }
    if (!std::isfinite(camera.position.x) || !std::isfinite(camera.position.y)) {
        camera.position.x = camera.position.y = 0;
    }
    camera.orthographicSize = std::clamp(camera.orthographicSize, std::min(closest, widest), widest);
    // Where the view is smaller than the table it stays on the table; where it is larger (a narrow
    // screen at the widest zoom), the table stays in it.
    const engine::Vec2 extent = TableExtent(camera);
    const float roomX = std::abs(extent.x - HalfVisibleWidth(camera));
    const float roomY = std::abs(extent.y - camera.orthographicSize);
    camera.position.x = std::clamp(camera.position.x, -roomX, roomX);
    camera.position.y = std::clamp(camera.position.y, -roomY, roomY);
}

void TableCamera::ZoomAbout(engine::Vec2 screen, float factor) {
    engine::Camera& camera = gameObject().scene().GetCamera();
    const engine::Vec3 held = camera.ScreenToWorld(screen);
    camera.orthographicSize /= factor;
    Clamp(camera, closestSize);
    Hold(held, screen);
}

void TableCamera::Hold(engine::Vec3 world, engine::Vec2 screen) {
    engine::Camera& camera = gameObject().scene().GetCamera();
    const engine::Vec3 shown = camera.ScreenToWorld(screen);
    camera.position.x += world.x - shown.x;
    camera.position.y += world.y - shown.y;
    Clamp(camera, closestSize);
}

void TableCamera::Update() {
    engine::Scene& scene = gameObject().scene();
    // A screen that changed its size or shape (a window resized, the first frame) shows the whole table.
    if (scene.GetCamera().ScreenSize() != _screen) {
        _screen = scene.GetCamera().ScreenSize();
        ShowHome(scene.GetCamera());
    }
    const engine::Input& input = scene.GetInput();
    if (const float notches = input.GetWheelNotches(); notches != 0) {
        ZoomAbout(input.WheelPosition(), std::pow(notchZoom, notches));
    }
    FollowBarePress(input);
    if (input.GetSecondaryDown()) {
        Begin(input);
    } else if (_gesture == Gesture::Pinch && !input.GetPointer()) {
        // The first finger lifted: the second goes on panning from where it is.
        _gesture = Gesture::Pan;
        _held = scene.GetCamera().ScreenToWorld(input.SecondaryPosition());
    }
    if (input.GetSecondary()) {
        Follow(input);
    } else if (_gesture != Gesture::PointerPan) {
        _gesture = Gesture::None;
    }
    Clamp(scene.GetCamera(), closestSize);
}

void TableCamera::FollowBarePress(const engine::Input& input) {
    engine::Camera& camera = gameObject().scene().GetCamera();
    if (!input.GetPointer() || input.GetSecondary()) {
        _pressedOn.reset();
        if (_gesture == Gesture::PointerPan) {
            _gesture = Gesture::None;
        }
        return;
    }
    if (input.GetPointerDown()) {
        _pressedOn = camera.ScreenToWorld(input.PointerPosition());
        return;
    }
    if (_gesture == Gesture::None && _pressedOn) {
        const GameControll* controll = GameControll::Instance();
        if (controll == nullptr || !controll->targetObject) {
            _gesture = Gesture::PointerPan;
            _held = *_pressedOn;
        }
        _pressedOn.reset();
    }
    if (_gesture == Gesture::PointerPan) {
        Hold(_held, input.PointerPosition());
    }
}

void TableCamera::Begin(const engine::Input& input) {
    const engine::Camera& camera = gameObject().scene().GetCamera();
    GameControll* controll = GameControll::Instance();
    const bool carrying = controll != nullptr && controll->IsCarrying();
    if (!input.GetPointer() || carrying) {
        _gesture = Gesture::Pan;
        _held = camera.ScreenToWorld(input.SecondaryPosition());
        return;
    }
    if (controll != nullptr) {
        controll->CancelPress();
    }
    _gesture = Gesture::Pinch;
    _held = camera.ScreenToWorld(Midpoint(input.PointerPosition(), input.SecondaryPosition()));
    _pinchStartDistance = engine::Distance(input.PointerPosition(), input.SecondaryPosition());
    _pinchStartSize = camera.orthographicSize;
}

void TableCamera::Follow(const engine::Input& input) {
    if (_gesture == Gesture::None) {
        return;
    }
    if (_gesture == Gesture::Pan) {
        Hold(_held, input.SecondaryPosition());
        return;
    }
    const float distance = engine::Distance(input.PointerPosition(), input.SecondaryPosition());
    if (_pinchStartDistance >= kLeastPinch && distance >= kLeastPinch) {
        engine::Camera& camera = gameObject().scene().GetCamera();
        camera.orthographicSize = _pinchStartSize * _pinchStartDistance / distance;
        Clamp(camera, closestSize);
    }
    Hold(_held, Midpoint(input.PointerPosition(), input.SecondaryPosition()));
}
