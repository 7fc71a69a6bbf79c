#pragma once

#include <array>
#include <utility>

// The one table of the IDs that the rules name: card type codes, a column's codes, Item IDs, recipes,
// producers, packs and tasks with rules of their own. The rules and the content checker both read them from here, and
// content must keep these rows.

inline constexpr int kTypeHuman = 101;
inline constexpr int kTypeEnemy = 601;
inline constexpr int kTypeFood = 301;
/// Works without a human; a producer of this type needs none under it.
inline constexpr int kTypeSelfProducing = 11;

/// What a Compose3 row's `attribute` gives the human who eats it: `num` more attack, or `num` more health.
inline constexpr int kAttributeAttack = 1;
inline constexpr int kAttributeHealth = 2;

/// A human that never counts toward a recipe's human need.
inline constexpr int kItemUncountedHuman = 10100;
/// Shown as one human in the recipe book.
inline constexpr int kItemRecipeBookHuman = 10101;
/// The trader card that some years begin with.
inline constexpr int kItemTrader = 1004;
/// Each such card on the table raises the year's card limit by its bonus.
inline constexpr int kItemSmallLimitRaise = 20201;
inline constexpr int kItemLargeLimitRaise = 20202;
inline constexpr int kSmallLimitBonus = 5;
inline constexpr int kLargeLimitBonus = 10;
/// The visitor card of years that no Year row covers.
inline constexpr int kItemDefaultVisitor = 5;
/// The picture the recipe book shows for a locked recipe that names no product.
inline constexpr int kItemLockedRecipePicture = 101;

/// Creating a card of the first Item ID completes the second task.
inline constexpr std::array<std::pair<int, int>, 13> kCreatedItemTasks{{
    {201, 104},
    {207, 107},
    {20101, 108},
    {30311, 110},
    {30312, 111},
    {30313, 112},
    {30314, 113},
    {30315, 114},
    {30316, 115},
    {30317, 116},
    {30318, 117},
    {30319, 118},
    {30320, 119},
}};

/// Tasks that a fixed game event completes besides making a card.
inline constexpr int kTaskPlaceFirstPack = 101;
inline constexpr int kTaskOpenFirstPack = 102;
inline constexpr int kTaskWorkFirstProducer = 103;
inline constexpr int kTaskWorkSecondProducer = 105;
inline constexpr int kTaskPinRecipe = 106;
inline constexpr int kTaskStartFabricator = 109;
/// A new run's task chain begins with its first task.
inline constexpr int kFirstTask = kTaskPlaceFirstPack;

/// The pack kind of the first tasks: placing one completes kTaskPlaceFirstPack, opening one
/// kTaskOpenFirstPack.
inline constexpr int kFirstPackKind = 101;
/// The Output rows whose production, worked by a human, completes kTaskWorkFirstProducer and
/// kTaskWorkSecondProducer.
inline constexpr int kFirstWorkedProducer = 1001;
inline constexpr int kSecondWorkedProducer = 1002;
/// The Compose2 row whose craft, once begun, completes kTaskStartFabricator.
inline constexpr int kFabricatorRecipe = 3001;
/// The recipe whose pinning in the recipe book completes kTaskPinRecipe.
inline constexpr int kPinnedTaskRecipe = 20001;
/// The Bag rows of the first pack of a run, in dealing order; the first is also the human a type-1 pack
/// may add.
inline constexpr std::array<int, 3> kFirstPackRows{101, 102, 103};
/// Packs of this type may add a human.
inline constexpr int kHumanPackType = 1;

inline constexpr std::array<int, 6> kEventTasks{kTaskPlaceFirstPack,     kTaskOpenFirstPack, kTaskWorkFirstProducer,
                                                kTaskWorkSecondProducer, kTaskPinRecipe,     kTaskStartFabricator};

/// The task completed by creating a card of `itemId`, or 0 when there is none.
constexpr int TaskOfCreatedItem(int itemId) {
    for (const auto& [item, task] : kCreatedItemTasks) {
        if (item == itemId) {
            return task;
        }
    }
    return 0;
}

/// True when a game event of its own completes the task, so its row needs no completeItem.
constexpr bool HasFixedTaskEvent(int taskId) {
    for (const int task : kEventTasks) {
        if (task == taskId) {
            return true;
        }
    }
    for (const auto& [item, task] : kCreatedItemTasks) {
        if (task == taskId) {
            return true;
        }
    }
    return false;
}
