// The controller's year entry points; the work is the year cycle's.

#include "flow/GameControll.h"
#include "flow/year/YearCycle.h"

engine::Routine GameControll::UpdateYear() {
    return yearCycle->UpdateYear();
}
engine::Routine GameControll::NextYear() {
    return yearCycle->NextYear();
}
void GameControll::GetCanNextYear() {
    yearCycle->GetCanNextYear();
}
void GameControll::KillHuman(BasicEntity& human) {
    yearCycle->KillHuman(human);
}
void GameControll::RecoverHuman() {
    yearCycle->RecoverHuman();
}
