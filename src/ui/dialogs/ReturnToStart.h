#pragma once

/// Leaves the run for the start screen: every card destroyed, the HUD hidden with its year clock and the
/// year end's banner and dialogs, the start screen shown (time runs again), every pack removed and every
/// craft timer stopped. What was not saved is not saved now.
void ReturnToStart();

enum class StartOffer { NewRunOnly, NewRunOrContinue };

/// The start screen with the new-run button, and with the continue button too when it may be offered
/// and a run is stored; while the account channel has no login, the login button instead.
void ShowStartScreen(StartOffer offer);
