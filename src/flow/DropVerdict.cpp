#include "flow/DropVerdict.h"

std::string_view DropVerdict::KindName(Kind kind) {
    switch (kind) {
    case Kind::join:
        return "join";
    case Kind::refused:
        return "refused";
    case Kind::sell:
        return "sell";
    case Kind::none:
        break;
    }
    return "none";
}

std::string DropVerdict::StonesText(int stones) {
    return "+" + std::to_string(stones) + " 灵石";
}
