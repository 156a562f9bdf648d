#pragma once
// Configuration tables by file name, read through the search paths (so a
// hot-updated file shadows the shipped one) and kept once read.
//
// getCSVFileByName reads a file on first use and hands out the same table
// afterwards. A missing or malformed file gives none and one log line (for a
// malformed file naming the file and the line); the failure is remembered
// too, so a broken table is not re-read and re-logged at every lookup, until
// loadCSVFile or clear. Main thread only.

#include "qz/CsvFile.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qz {

class CsvReader {
public:
    static CsvReader& getInstance();
    static void reset();

    // The table, or none when the file is missing or malformed.
    std::shared_ptr<const CsvFile> getCSVFileByName(std::string_view name);
    // Reads the file now, replacing what was kept under that name; false
    // (logged) when it is missing or malformed, and nothing is kept then.
    bool loadCSVFile(std::string_view name);
    // Forgets every table; the next lookup reads the files again.
    void clear() { files_.clear(); }

private:
    CsvReader() = default;
    std::shared_ptr<const CsvFile> read(const std::string& name);

    // A null entry remembers a failure.
    std::map<std::string, std::shared_ptr<const CsvFile>, std::less<>> files_;
};

}  // namespace qz
