#pragma once

#include "data/SaveRecords.h"
#include "platform/Result.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// What the table had under way when the run was saved that the run's own text does not hold: the
/// contents drawn for each unopened pack and how far an opened one had dealt, and how far each craft
/// had gone. Kept beside the run, so a continued run deals the very cards its packs were bought with
/// (and no card twice) and goes on with its crafts where they were. The run's own text keeps its form.
struct TableProgress {
    struct Pack {
        std::shared_ptr<BagInfo> pack;
        /// The `Bag` rows drawn, in dealing order.
        std::vector<int> rows;
        /// The tap has opened the pack (its recipe is taught) and this many of its cards are dealt.
        bool opened = false;
        std::size_t dealt = 0;
    };
    struct Craft {
        /// The record of the stack's top card.
        std::shared_ptr<BasicEntityInfo> top;
        /// The matched table row, and the craft's seconds in all and still to go.
        int row = 0;
        float total = 0;
        float left = 0;
    };
    std::vector<Pack> packs;
    std::vector<Craft> crafts;

    bool Empty() const { return packs.empty() && crafts.empty(); }
};

/// The stored text: a pack is named by its place in `User.bagInfos`, a stack by its top card's
/// [group, place]; whatever is no longer in the run is left out. It carries a fingerprint of `runText`.
std::string ToSaveText(const TableProgress& progress, const User& run, std::string_view runText);

/// Reads a stored text back against the run it must belong to: nothing, with the reason, when the text
/// cannot be read or was saved beside another run.
engine::Result<TableProgress> ReadTableProgress(std::string_view text, const User& run, std::string_view runText);
