#pragma once
// A double-ended queue kept in a plain record: fields `first` and `last`
// (0 and -1 when new), the elements at the keys first..last of the record
// itself. It is empty when first > last; adding at the front takes first
// below 0.

#include "core/Value.h"

namespace app::queue {

// A new, empty queue ({first = 0, last = -1}). (`new` itself is a keyword.)
core::Value create();
// Adds before the first element.
void pushleft(core::Value& q, const core::Value& value);
// Adds after the last element.
void push(core::Value& q, const core::Value& value);
// Removes and gives the first element; absent on an empty queue.
core::Value pop(core::Value& q);
// Removes and gives the last element; absent on an empty queue.
core::Value popright(core::Value& q);
bool empty(const core::Value& q);
// The first element without removing it; absent on an empty queue.
core::Value gettop(const core::Value& q);

} // namespace app::queue
