#pragma once
// The configuration tables by name: the table N is the file
// "config/" + N + ".csv". Rows and ids come back in the file's row order, and
// every row is a new record that belongs to the caller (callers add fields
// to the rows they get; that never reaches another lookup).
//
// A table that cannot be had gives no row, no id list and an empty row list;
// reporting it is the caller's choice. A table name is a plain name (letters,
// digits, '_'); anything else is refused and logged, so a name can never
// point outside the configuration folder.

#include "core/Value.h"

#include <string>
#include <string_view>

namespace app {

class ConfigDataCenter {
public:
    // The row of table `configname` with this id (a number or its text), or
    // absent.
    static core::Value getData(std::string_view configname, const core::Value& id);
    // Every row of the table, in file order; empty when the table is missing.
    static core::Value getAllRowData(std::string_view configname);
    // The table's ids in file order (numeric ids as integers), or absent.
    static core::Value getAllIds(std::string_view configname);
    // Drops every table the reader holds.
    static void clearAll();

    // "config/" + name + ".csv", or "" for a name that is not a plain name.
    static std::string tablePath(std::string_view configname);
};

} // namespace app
