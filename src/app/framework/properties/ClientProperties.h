#pragma once
// Configuration tables by file path, over the native bridge's CSV reader.
// Nothing is cached here: every call asks the reader (which keeps the tables
// it has read), and every row comes back as a new record that belongs to the
// caller.

#include "core/Value.h"
#include "qz/CsvFile.h"

#include <memory>
#include <string_view>

namespace app {

class ClientProperties {
public:
    // The row whose id has the text of `tableID` (3 and "3" are the same
    // id), or absent when the file or the row cannot be had.
    static core::Value getPropParsedTableValue(std::string_view filename, const core::Value& tableID);
    // The ids in file order (whole numbers as integers), or absent.
    static core::Value getAllIds(std::string_view filename);
    // Drops every table the reader holds.
    static void clearAll();

    // Loads a file beforehand; logs and answers false when it cannot.
    static bool loadPropFile(std::string_view filename);
    // The reader's table of a file, or null.
    static std::shared_ptr<const qz::CsvFile> getProp(std::string_view filename);
    // One cell of a row, or absent without the row.
    static core::Value getPropValue(std::string_view filename, const core::Value& tableID, std::string_view key);
};

} // namespace app
