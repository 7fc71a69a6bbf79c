#pragma once

#include "platform/Prefab.h"

/// The pack as it lies on the table: its picture, name and card count, a collider the pointer picks,
/// and the dealing points around it where its cards appear.
engine::Prefab MakePackPrefab();
