#pragma once

#include "platform/Prefab.h"

/// The card template: frame, picture, title, the two number boxes, the craft bar, the fight marker and
/// damage number, the drop points around the card, the anchor 0.25 units below its centre where the
/// next card of a stack hangs, a 1.1 x 1.3 box collider, a rigid body and the bounce behaviour.
engine::Prefab MakeCardPrefab();
