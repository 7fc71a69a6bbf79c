#pragma once

#include <string>
#include <vector>

/// Checks that the packs on the table and the saved run agree: every pack in the shop's list is on the
/// table with its record in `User.bagInfos` once, and every record there belongs to one such pack.
/// Returns one line per problem found.
std::vector<std::string> CheckPackInvariants();
