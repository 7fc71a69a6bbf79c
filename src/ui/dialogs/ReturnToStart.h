#pragma once

/// Leaves the run for the start screen: every card destroyed, the HUD hidden with its year clock, the
/// start screen shown (time runs again), every pack removed and every craft timer stopped. What was not
/// saved is not saved now.
void ReturnToStart();

enum class StartOffer { NewRunOnly, NewRunOrContinue };

/// The start screen with its run buttons. Until the game has its start screen the choice is made at
/// once: the stored run continues when it may be offered and there is one, else a new run starts.
void ShowStartScreen(StartOffer offer);
