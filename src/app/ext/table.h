#pragma once
// Record and list utilities over core::Value, and the record dump that puts
// prints.
//
// Lists are visited in order and their keys are 0-based indices (Int
// values); records in insertion order with their text keys.

#include "core/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace app::table {

// The debug dump of a value:
//   {
//     gold = 100,
//     name = "Ann",
//     bet = {
//         min = 1,
//       },
//   }
// Entry lines are indented 2 spaces, each deeper level twice as much; a
// nested record closes with its parent's entry indentation and "},". A
// record met a second time in one dump prints "<self>,"; after 1001 entries
// of one record the rest is "..."; records nested deeper than 8 levels
// print as "{...}," (the indentation would double past any screen). Secret
// fields print as "***". Scalars print as their text.
std::string tostring(const core::Value& value);

// A deep copy (shared sub-records stay shared, cycles stay cycles). Values
// have no classes, so `noClass` changes nothing; it is kept for callers.
core::Value clone(const core::Value& value, bool noClass = false);
// A deep copy of t with every field of u set over it (u's values shared).
core::Value merge(const core::Value& t, const core::Value& u);

core::Value keys(const core::Value& value);
core::Value values(const core::Value& value);
// The list's values in order, each once (its first occurrence).
core::Value unique(const core::Value& list);
core::Value last(const core::Value& list);
// Appends the elements of `more` in order; returns `list` itself.
core::Value append(core::Value list, const core::Value& more);

// The key of the first entry equal to `value`, or, when `value` is a
// callback, of the first entry for which it returns a truthy value; absent
// when none.
core::Value indexOf(const core::Value& container, const core::Value& value);
bool includes(const core::Value& container, const core::Value& value);
// Removes the element indexOf finds from the list, closing the gap; returns
// the list itself.
core::Value removeValue(core::Value list, const core::Value& value);

using Visitor = std::function<void(const core::Value& value, const core::Value& key)>;
using Predicate = std::function<bool(const core::Value& value)>;
using Mapper = std::function<core::Value(const core::Value& value, const core::Value& key)>;
using KeyOf = std::function<core::Value(const core::Value& value)>;

void each(const core::Value& container, const Visitor& fn);
// The first (value, key) for which fn is true.
std::optional<std::pair<core::Value, core::Value>> find(const core::Value& container, const Predicate& fn);
core::Value filter(const core::Value& container, const Predicate& fn);
core::Value map(const core::Value& container, const Mapper& fn);
// A record from the text of fn(value) to the list of values giving it.
core::Value groupBy(const core::Value& container, const KeyOf& fn);

} // namespace app::table
