#pragma once

#include "data/TableRows.h"
#include "platform/Component.h"
#include "platform/ScopedConnection.h"
#include "platform/Singleton.h"

#include <cstdint>
#include <unordered_map>

class BasicEntity;

/// How many more times each producer card may produce. The count starts from the card's saved record,
/// so it carries over a save and reload.
class OutputManager final : public engine::Component, public engine::Singleton<OutputManager> {
public:
    void Awake() override;
    void OnDestroy() override;

    /// Counts one production of `basicEntity`; true when the card is used up.
    bool OutputInfoRed(const OutputEntity& outputEntity, BasicEntity& basicEntity);

    std::size_t TrackedCount() const { return basicOutPutList.size(); }

private:
    /// Keyed by the card's packed reference; an entry leaves with its card.
    std::unordered_map<std::uint64_t, int> basicOutPutList;
    engine::ScopedConnection _cardsEnding;
};
