/*
 * Turns CSV text into typed rows and looks them up by id. The Tokenizer cuts the text into raw
 * records, and parse takes the first two non-blank ones as column names and types, then converts
 * each later record cell by cell. Nothing reaches the members until the whole text has been read,
 * so a failed parse leaves an empty table. Lookups bring the id to the same text form that parse
 * used as the index key, and rows are handed out as deep copies.
 */
#include "engine/platform/CsvTable.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

struct Cell {
    std::string text;
    // Tells a written "" from nothing at all, so a line holding only "" does not count as blank.
    bool quoted = false;
};

struct RawRecord {
    std::vector<Cell> cells;
    std::size_t line = 0;  // line on which the record starts
};

// Splits CSV text into records of cells. Returns an error text (without the
// file name) on malformed quoting.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {
        // A UTF-8 byte order mark would otherwise become part of the first column's name.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {
            text_.remove_prefix(3);
        }
    }

    // False at the end of the text. On a quoting error, `error` is set.
    bool next(RawRecord& out, std::string& error) {
        // An error also returns true, with only the cells completed so far, so the caller has to
        // test `error` before it uses the record.
        out.cells.clear();
        // A line end that closes the text starts no further record: "a\n" gives one record, not
        // two.
        if (pos_ >= text_.size()) {
            return false;
        }
        out.line = line_;
        Cell cell;
        bool afterQuote = false;  // a quoted cell has closed; only , or EOL may follow
        while (true) {
            // The last record may lack a line end. With "a," the comma has already pushed "a", and
            // this pushes the empty second cell.
            if (pos_ >= text_.size()) {
                out.cells.push_back(std::move(cell));
                return true;
            }
            char c = text_[pos_];
            if (c == ',') {
                ++pos_;
                out.cells.push_back(std::move(cell));
                cell = Cell{};
                afterQuote = false;
                continue;
            }
            if (c == '\n' || c == '\r') {
                consumeLineEnd();
                out.cells.push_back(std::move(cell));
                return true;
            }
            if (afterQuote) {
                error = "unexpected text after a closing quote";
                return true;
            }
            if (c == '"') {
                // A quote may open a cell only as its first character. Spaces count as text here,
                // so a space before the opening quote is refused too.
                if (!cell.text.empty()) {
                    error = "a quote inside an unquoted cell";
                    return true;
                }
                std::size_t startLine = line_;
                ++pos_;
                cell.quoted = true;
                bool closed = false;
                while (pos_ < text_.size()) {
                    char q = text_[pos_];
                    if (q == '"') {
                        // A doubled quote stands for one and does not close the cell: "a""b" reads
                        // as a"b.
                        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                            cell.text.push_back('"');
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        closed = true;
                        break;
                    }
                    // Line breaks inside quotes belong to the cell but still count, so that later
                    // errors name the right line.
                    if (q == '\n') {
                        ++line_;
                    }
                    cell.text.push_back(q);
                    ++pos_;
                }
                if (!closed) {
                    out.line = startLine;
                    error = "a quoted cell is not closed";
                    return true;
                }
                afterQuote = true;
                continue;
            }
            cell.text.push_back(c);
            ++pos_;
        }
    }

private:
    // Takes \r\n as one line end, and a lone \r or \n as one as well, so the line count rises by
    // one in each case.
    void consumeLineEnd() {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
            ++pos_;
        }
        ++pos_;
        ++line_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// The whole text has to be used up, so "12x" and "3.0" are refused, as is a value that does not
// fit 64 bits. from_chars accepts no leading plus, hence its removal.
std::optional<std::int64_t> parseInt(std::string_view s) {
    if (s.empty()) {
        return std::nullopt;
    }
    std::string_view digits = s;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> parseFloat(std::string_view s) {
    if (s.empty()) {
        return std::nullopt;
    }
    // strtod needs a terminated string; cells are short.
    std::string copy(s);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(copy.c_str(), &end);
    // The end test refuses trailing text such as "1.5x"; ERANGE catches values beyond a double's
    // range such as 1e400. errno is cleared before the call because strtod does not reset it on
    // success.
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(v)) {
        return std::nullopt;
    }
    // strtod also reads hex and "inf"/"nan"; tables hold plain decimals only.
    for (char c : copy) {
        bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!ok) {
            return std::nullopt;
        }
    }
    return v;
}

// An item of a list or pair: integer, number, or text.
core::Value item(std::string_view raw) {
    // Integers are tried first: parseFloat accepts "3" as well and would make it a double.
    if (auto i = parseInt(raw)) {
        return core::Value(*i);
    }
    if (auto d = parseFloat(raw)) {
        return core::Value(*d);
    }
    return core::Value(raw);
}

// Returns one part more than there are separators, empty ones included: "a||b" gives "a", "" and
// "b". The parts are views into `s`, so its text has to outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<CsvTable::ColumnType> typeNamed(std::string_view name) {
    using T = CsvTable::ColumnType;
    if (name == "int") return T::Int;
    if (name == "float") return T::Float;
    if (name == "text") return T::Text;
    if (name == "list") return T::List;
    if (name == "pairs") return T::Pairs;
    return std::nullopt;
}

// Converts one cell; absent for an empty non-text cell. Sets `error` when
// the cell does not fit its column type.
core::Value convert(const Cell& cell, CsvTable::ColumnType type, std::string& error) {
    using T = CsvTable::ColumnType;
    // Handled before the trimming, so a text cell keeps its outer spaces and an empty one reads as
    // "" instead of absent.
    if (type == T::Text) {
        return core::Value(cell.text);
    }
    std::string_view s = trim(cell.text);
    if (s.empty()) {
        return {};
    }
    switch (type) {
    case T::Int:
        if (auto v = parseInt(s)) {
            return core::Value(*v);
        }
        error = "'" + std::string(s) + "' is not a whole number";
        return {};
    case T::Float:
        if (auto v = parseFloat(s)) {
            return core::Value(*v);
        }
        error = "'" + std::string(s) + "' is not a number";
        return {};
    case T::List: {
        core::Value list = core::Value::list();
        for (std::string_view part : split(s, '|')) {
            part = trim(part);
            // split keeps empty parts, so a leading, trailing or doubled '|' ends here as an error
            // instead of being dropped.
            if (part.empty()) {
                error = "empty item in list '" + std::string(s) + "'";
                return {};
            }
            list.push(item(part));
        }
        return list;
    }
    case T::Pairs: {
        core::Value list = core::Value::list();
        for (std::string_view part : split(s, '|')) {
            auto halves = split(part, ':');
            // Exactly one ':' is allowed, with something on both sides: "3:10" gives two halves,
            // "3" gives one and "1:2:3" gives three.
            if (halves.size() != 2 || trim(halves[0]).empty() || trim(halves[1]).empty()) {
                error = "'" + std::string(trim(part)) + "' is not a pair a:b";
                return {};
            }
            list.push(core::Value::list({item(trim(halves[0])), item(trim(halves[1]))}));
        }
        return list;
    }
    case T::Text:
        break;
    }
    return {};
}

// A line such as "," has two cells, so it is not blank and goes on to the checks for names or ids.
bool isBlank(const RawRecord& rec) {
    return rec.cells.size() == 1 && !rec.cells[0].quoted && trim(rec.cells[0].text).empty();
}

}  // namespace

std::string CsvTable::idText(const core::Value& id) {
    if (id.isInt()) {
        return std::to_string(id.asInt());
    }
    if (id.isDouble()) {
        double d = id.asDouble();
        // Whole doubles take the integer form, so 3.0 finds the row "3". The limit of 9.2e18 stays
        // below 2^63, about 9.223e18, from where the cast would no longer be defined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) {
            return std::to_string(static_cast<std::int64_t>(d));
        }
        return core::formatDouble(d);
    }
    if (id.isString()) {
        // Trimmed as parse trims the first cell for its key; otherwise " 3" would miss the row
        // "3".
        return std::string(trim(id.asString()));
    }
    return {};
}

void CsvTable::clear() {
    columns_.clear();
    rows_.clear();
    idValues_.clear();
    index_.clear();
}

CsvTable::ParseResult CsvTable::parse(std::string_view text, std::string_view fileName) {
    clear();
    ParseResult result;
    auto fail = [&](std::size_t line, const std::string& why) {
        clear();
        result.ok = false;
        result.error = std::string(fileName) + ":" + std::to_string(line) + ": " + why;
        return result;
    };

    Tokenizer tokens(text);
    RawRecord rec;
    std::string error;

    // Header rows, skipping blank lines before them.
    auto nextRecord = [&]() -> bool {
        while (tokens.next(rec, error)) {
            // A record with an error is passed on even if its cells look blank; skipping it would
            // hide the error from the caller.
            if (!error.empty() || !isBlank(rec)) {
                return true;
            }
        }
        return false;
    };

    if (!nextRecord()) {
        return fail(1, "the file has no header row");
    }
    if (!error.empty()) {
        return fail(rec.line, error);
    }
    std::vector<Column> columns;
    for (const Cell& cell : rec.cells) {
        std::string name(trim(cell.text));
        if (name.empty()) {
            return fail(rec.line, "column " + std::to_string(columns.size() + 1) + " has no name");
        }
        // Column names become the keys of each row's record, where two equal names would compete
        // for one entry.
        for (const Column& c : columns) {
            if (c.name == name) {
                return fail(rec.line, "column '" + name + "' appears twice");
            }
        }
        columns.push_back(Column{std::move(name), ColumnType::Text});
    }

    if (!nextRecord()) {
        return fail(rec.line + 1, "the file has no row of column types");
    }
    if (!error.empty()) {
        return fail(rec.line, error);
    }
    if (rec.cells.size() != columns.size()) {
        return fail(rec.line, "expected " + std::to_string(columns.size()) + " column types, found " +
                                  std::to_string(rec.cells.size()));
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto type = typeNamed(trim(rec.cells[i].text));
        if (!type) {
            return fail(rec.line, "column '" + columns[i].name + "' has unknown type '" +
                                      std::string(trim(rec.cells[i].text)) + "'");
        }
        columns[i].type = *type;
    }

    // Collected in locals and moved into the members after the last record has passed its checks.
    std::vector<core::Value> rows;
    std::vector<core::Value> idValues;
    std::unordered_map<std::string, std::size_t> index;
    while (nextRecord()) {
        if (!error.empty()) {
            return fail(rec.line, error);
        }
        if (rec.cells.size() != columns.size()) {
            return fail(rec.line, "expected " + std::to_string(columns.size()) + " cells, found " +
                                      std::to_string(rec.cells.size()));
        }
        std::string key(trim(rec.cells[0].text));
        // A quoted empty first cell also ends here, since only the trimmed text counts.
        if (key.empty()) {
            return fail(rec.line, "the row has no id");
        }
        if (index.count(key) != 0) {
            return fail(rec.line, "id '" + key + "' appears twice");
        }
        core::Value row = core::Value::record();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // `error` is empty on entry to each conversion, because any earlier error has already
            // left parse. An empty result without an error is an empty cell.
            core::Value v = convert(rec.cells[i], columns[i].type, error);
            if (!error.empty()) {
                return fail(rec.line, "column '" + columns[i].name + "': " + error);
            }
            row.set(columns[i].name, std::move(v));
        }
        auto numericId = parseInt(key);
        // The key is used here before the next line moves it away. rows.size() is then the
        // position that the row takes in the push_back after it, so index, ids and rows stay in
        // step.
        idValues.push_back(numericId ? core::Value(*numericId) : core::Value(key));
        index.emplace(std::move(key), rows.size());
        rows.push_back(std::move(row));
    }
    if (!error.empty()) {
        return fail(rec.line, error);
    }

    columns_ = std::move(columns);
    rows_ = std::move(rows);
    idValues_ = std::move(idValues);
    index_ = std::move(index);
    result.ok = true;
    return result;
}

bool CsvTable::hasRow(const core::Value& id) const { return index_.count(idText(id)) != 0; }

core::Value CsvTable::row(const core::Value& id) const {
    auto it = index_.find(idText(id));
    if (it == index_.end()) {
        return {};
    }
    // The copy is deep because list and pair cells are nested values, which the caller may edit as
    // well.
    return rows_[it->second].deepCopy();
}

core::Value CsvTable::ids() const { return core::Value::list(idValues_); }

core::Value CsvTable::allRows() const {
    core::Value list = core::Value::list();
    for (const core::Value& r : rows_) {
        list.push(r.deepCopy());
    }
    return list;
}

}  // namespace engine
