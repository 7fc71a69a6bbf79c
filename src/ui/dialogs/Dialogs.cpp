#include "ui/dialogs/Dialogs.h"

#include "flow/GameControll.h"
#include "flow/year/YearCycle.h"
#include "ui/UIManager.h"
#include "ui/dialogs/CardEndView.h"
#include "ui/dialogs/GameEndView.h"
#include "ui/dialogs/HumanEndView.h"
#include "ui/dialogs/PauseView.h"
#include "ui/dialogs/QuitView.h"

namespace {

template <class View>
engine::ScopedConnection ShowOn(engine::CallbackList<>& due, engine::Ref<View> view) {
    return due.Connect([view] {
        if (View* dialog = view.Get()) {
            dialog->ShowView();
        }
    });
}

} // namespace

void BuildDialogs(engine::Scene& scene, UIManager& manager) {
    manager.cardEndView = BuildCardEndView(scene);
    manager.humanEndView = BuildHumanEndView(scene);
    manager.gameEndView = BuildGameEndView(scene);
    manager.pauseView = BuildPauseView(scene);
    manager.quitView = BuildQuitView(scene);
    if (GameControll* controll = GameControll::Instance(); controll != nullptr && controll->yearCycle) {
        YearCycle& year = *controll->yearCycle;
        manager.dialogsDue.push_back(ShowOn(year.cardEndDue, manager.cardEndView));
        manager.dialogsDue.push_back(ShowOn(year.humanEndDue, manager.humanEndView));
        manager.dialogsDue.push_back(ShowOn(year.gameEndDue, manager.gameEndView));
    }
}
