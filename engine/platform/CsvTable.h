#pragma once
// A configuration table read from CSV text into typed rows.
//
// File format (res/config/README.md is the authors' guide):
//   line 1  column names; the first column is the row id
//   line 2  column types: int, float, text, list, pairs
//   then    one row per line
// Cells follow RFC 4180 quoting: a cell in double quotes may hold commas,
// line breaks and doubled quotes (""). An empty cell leaves its column out of
// the row (absent), except in a text column, where it reads as "". A list
// cell holds items separated by '|'; a pairs cell holds pairs separated by
// '|', the two items of a pair by ':' ("3:10|4:15" -> [[3, 10], [4, 15]]).
// List and pair items read as integers or numbers when they are numeric and
// as texts otherwise. Blank lines are skipped.
//
// Rows keep the file's order, and so do the ids. An id whose text is a whole
// number is reported as an integer; lookups take the id as text or as a
// number ("3" and 3 find the same row). Every lookup returns a new record
// that belongs to the caller, so a caller's edits never reach the table.
//
// The table is immutable once parsed and may be read from several threads.

#include "core/Value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class CsvTable {
public:
    enum class ColumnType { Int, Float, Text, List, Pairs };

    struct Column {
        std::string name;
        ColumnType type = ColumnType::Text;
    };

    // Outcome of a parse: the table, or why the text is not one.
    struct ParseResult {
        bool ok = false;
        std::string error;  // "<file>:<line>: <reason>" when !ok
    };

    CsvTable() = default;

    // Parses `text`; `fileName` names the source in error messages. On
    // failure the table is left empty and the result says which line of
    // which file is wrong.
    ParseResult parse(std::string_view text, std::string_view fileName);

    const std::vector<Column>& columns() const { return columns_; }
    std::size_t rowCount() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    bool hasRow(const core::Value& id) const;
    // A new record of the row's cells keyed by column name, or absent when
    // no row has this id. Accepts integers, whole doubles and texts.
    core::Value row(const core::Value& id) const;
    // Ids in file order (whole-number ids as integers), as a new list.
    core::Value ids() const;
    // Every row in file order, each a new record.
    core::Value allRows() const;

    // The lookup key of an id value: its decimal text for numbers ("3" for
    // 3 and 3.0), the text itself for strings, "" for anything else.
    static std::string idText(const core::Value& id);

private:
    void clear();

    std::vector<Column> columns_;
    std::vector<core::Value> rows_;     // records, file order
    std::vector<core::Value> idValues_; // file order
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace engine
