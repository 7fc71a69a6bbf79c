#pragma once

/// The phone's back button: closes what lies on top — an ad's video, the account's login panel, a
/// dialog or view that may be closed — pauses a run, or at the start screen asks before leaving the
/// game. The run-end and limit dialogs wait for their choice.
void PressBack();
