// What the balance tables have in common. They are built before main() runs and never change, so do not read
// them from the initialiser of another static. `at` throws for a key without a row; `Find` gives null.
#pragma once

#include "engine/core/ordered_map.h"

template <class Row>
using Table = engine::OrderedMap<int, Row>;

// Files each row under the value of one of its own fields.
template <class Row>
Table<Row> KeyedBy(int Row::*key, std::initializer_list<Row> rows) {
  Table<Row> table;
  for (const Row& row : rows) table.insert({row.*key, row});
  return table;
}
