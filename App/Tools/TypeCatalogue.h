#pragma once
// The reference of the content types for whoever writes content (`armada --list-types`).
#include <string>

namespace TypeCatalogue {

// Every registered type whose full name contains `filter`, sorted by name: its base, then each
// field (its own and its bases') as
//   name: value type (kind) = default  -- description
// with a record's fields indented below it, then the methods content can call by name with the
// kind of their argument ("ApplyDamage(number)"). Empty when no type matches.
std::string List(const std::string& filter);

}  // namespace TypeCatalogue
