#pragma once
// One configuration table as the game reads it (see engine::CsvTable for the
// file format and typing). Immutable once loaded; shared by every holder.

#include "core/Value.h"
#include "engine/platform/CsvTable.h"

#include <memory>
#include <string>

namespace qz {

class CsvFile {
public:
    CsvFile(std::string name, engine::CsvTable table) : name_(std::move(name)), table_(std::move(table)) {}

    // A new record of the row's cells by column name, which the caller owns
    // and may change freely; absent when no row has this id. "3" and 3 find
    // the same row.
    core::Value getRowData(const core::Value& id) const { return table_.row(id); }
    // The ids in file order, whole-number ids as integers; a new list.
    core::Value getAllId() const { return table_.ids(); }

    const std::string& name() const { return name_; }
    const engine::CsvTable& table() const { return table_; }

private:
    std::string name_;
    engine::CsvTable table_;
};

}  // namespace qz
