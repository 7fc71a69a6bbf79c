#include "board/BasicState.h"
#include "board/EntityInfo.h"

std::string_view EntityStateName(EntityState state) {
    switch (state) {
    case EntityState::normal:
        return "normal";
    case EntityState::compose1:
        return "compose1";
    case EntityState::compose2:
        return "compose2";
    case EntityState::compose3:
        return "compose3";
    case EntityState::output:
        return "output";
    }
    return "normal";
}

std::string_view BasicStateName(BasicState state) {
    switch (state) {
    case BasicState::normal:
        return "normal";
    case BasicState::attack:
        return "attack";
    case BasicState::searching:
        return "searching";
    }
    return "normal";
}
