#pragma once

#include "platform/Object.h"

#include "platform/GameObject.h"
#include "services/events/EventEnum.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Scene;
} // namespace engine

class UiView;

// What the run-end and limit dialogs share: their sounds and their look.

/// The click of every dialog button.
void PlayClickSound();
/// The sound of a dialog popping up.
void PlayPopUpSound();

// The advertising of the views, through the facade, asked for by `asker` in its showing now; nothing
// where the scene has no advertising (the board and HUD tests).
void OpenBanner(const UiView& asker);
void CloseBanner(const UiView& asker);
/// Starts a reward video whose confirmed reward dispatches `event` on the bus while `asker` still shows
/// as it did when it asked.
void LoadReward(const UiView& asker, EventEnum event);

struct DialogButton {
    /// The button object's name, "View.Operation", which scripts click.
    std::string name;
    std::string caption;
    std::function<void()> onClick;
};

/// A hidden dialog on its own screen canvas: a dim backdrop that keeps the table from the pointer, a
/// panel with the title, a message line and the buttons side by side. Returns the dialog's object (the
/// one shown and hidden, named `viewName`); `message` is set to its message line.
engine::GameObject& BuildDialog(engine::Scene& scene, const std::string& viewName, const std::string& title,
                                const std::vector<DialogButton>& buttons, engine::Ref<engine::Label>& message);

/// One button of a dialog view: its caption and the operation it calls.
template <class View>
struct DialogChoice {
    const char* operation;
    const char* caption;
    void (View::*call)();
};

/// Builds the dialog and its view; each button is named "VIEW.OPERATION" and calls the operation.
template <class View>
View& BuildDialogView(engine::Scene& scene, const std::string& viewName, const std::string& title,
                      std::vector<DialogChoice<View>> choices, engine::Ref<engine::Label>& message) {
    auto view = std::make_shared<engine::Ref<View>>();
    std::vector<DialogButton> buttons;
    for (const DialogChoice<View>& choice : choices) {
        buttons.push_back({viewName + "." + choice.operation, choice.caption, [view, call = choice.call] {
                               if (View* shown = view->Get()) {
                                   (shown->*call)();
                               }
                           }});
    }
    View& made = BuildDialog(scene, viewName, title, buttons, message).template AddComponent<View>();
    *view = made;
    return made;
}
