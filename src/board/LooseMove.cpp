#include "board/LooseMove.h"

#include "board/BasicEntity.h"
#include "board/TableHost.h"

#include <functional>

engine::Tweener MoveWhileLoose(BasicEntity& card, engine::Vec3 to, float seconds) {
    const engine::Ref<BasicEntity> moving = card;
    return {card.gameObject(), seconds, engine::Ease::OutQuad, [moving, to] {
                const engine::Vec3 from = moving->gameObject().GetPosition();
                return std::function<void(float)>([moving, from, to, letGo = false](float progress) mutable {
                    BasicEntity* loose = moving.Get();
                    letGo = letGo || loose == nullptr || loose->ParentEntityInfo() != nullptr ||
                            loose->Host().IsCarried(*loose);
                    if (!letGo) {
                        loose->gameObject().SetPosition(engine::Lerp(from, to, progress));
                    }
                });
            }};
}
