#pragma once

#include <string>
#include <vector>

/// Checks that the table and the saved run agree: every card's record sits in exactly one save group,
/// each stack's group is its cards' records in order, and layers, tags, scene parents, colliders and
/// sorting orders are what lone cards and stacks must have. Returns one line per problem found.
std::vector<std::string> CheckBoardInvariants();
