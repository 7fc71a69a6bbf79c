/*
 * Maps an ad kind to its diagnostic name; the views point to string literals, so they stay valid.
 */
#include "services/ads/AdObjects.h"

namespace ads {

std::string_view AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::RewardVideo:
        return "RewardVideo";
    case AdKind::Banner:
        return "Banner";
    case AdKind::Splash:
        return "Splash";
    case AdKind::Interstitial:
        return "Interstitial";
    }
    // Reached only by a value outside the enum.
    return "Ad";
}

} // namespace ads
