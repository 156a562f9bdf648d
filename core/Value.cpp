#include "core/Value.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <limits>

namespace core {

// ---------------------------------------------------------------- Record

namespace {
std::size_t keyHash(std::string_view key) { return std::hash<std::string_view>{}(key); }
}  // namespace

std::size_t Record::indexOf(std::string_view key) const {
    const std::size_t n = entries_.size();
    if (slots_.empty()) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& k = entries_[i].first;
            if (k.size() == key.size() && std::char_traits<char>::compare(k.data(), key.data(), key.size()) == 0) {
                return i;
            }
        }
        return n;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = keyHash(key) & mask;; s = (s + 1) & mask) {
        const std::uint32_t slot = slots_[s];
        if (slot == 0) {
            return n;
        }
        if (entries_[slot - 1].first == key) {
            return slot - 1;
        }
    }
}

bool Record::has(std::string_view key) const { return indexOf(key) != entries_.size(); }

const Value* Record::find(std::string_view key) const {
    const std::size_t i = indexOf(key);
    return i == entries_.size() ? nullptr : &entries_[i].second;
}

Value* Record::find(std::string_view key) {
    const std::size_t i = indexOf(key);
    return i == entries_.size() ? nullptr : &entries_[i].second;
}

void Record::set(std::string_view key, Value value) {
    const std::size_t i = indexOf(key);
    if (i != entries_.size()) {
        entries_[i].second = std::move(value);
        return;
    }
    append(std::string(key), std::move(value));
}

void Record::append(std::string key, Value value) {
    entries_.emplace_back(std::move(key), std::move(value));
    indexLast();
}

void Record::indexLast() {
    const std::size_t n = entries_.size();
    if (slots_.empty()) {
        if (n > kLinearLimit) {
            rebuildIndex();
        }
        return;
    }
    if (2 * n > slots_.size()) {
        rebuildIndex();
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = keyHash(entries_[n - 1].first) & mask;
    while (slots_[s] != 0) {
        s = (s + 1) & mask;
    }
    slots_[s] = static_cast<std::uint32_t>(n);
}

void Record::rebuildIndex() {
    const std::size_t n = entries_.size();
    if (n <= kLinearLimit) {
        slots_.clear();
        slots_.shrink_to_fit();
        return;
    }
    std::size_t capacity = 64;
    while (capacity < 2 * n) {
        capacity *= 2;
    }
    slots_.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t s = keyHash(entries_[i].first) & mask;
        while (slots_[s] != 0) {
            s = (s + 1) & mask;
        }
        slots_[s] = static_cast<std::uint32_t>(i + 1);
    }
}

bool Record::erase(std::string_view key) {
    const std::size_t i = indexOf(key);
    if (i == entries_.size()) {
        return false;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!slots_.empty()) {
        rebuildIndex();
    }
    return true;
}

void Record::clear() {
    entries_.clear();
    slots_.clear();
}

void Record::reserve(std::size_t n) { entries_.reserve(n); }

// ---------------------------------------------------------------- builders

Value Value::list() {
    Value v;
    v.data_ = std::make_shared<ValueList>();
    return v;
}

Value Value::list(std::initializer_list<Value> items) { return list(ValueList(items)); }

Value Value::list(ValueList items) {
    Value v;
    v.data_ = std::make_shared<ValueList>(std::move(items));
    return v;
}

Value Value::record() {
    Value v;
    v.data_ = std::make_shared<Record>();
    return v;
}

Value Value::record(std::initializer_list<std::pair<std::string, Value>> entries) {
    Value v = record();
    v.recordPtr()->reserve(entries.size());
    for (const auto& [k, val] : entries) {
        v.set(k, val);
    }
    return v;
}

Value Value::bytes(std::string data) {
    Value v;
    v.data_ = Bytes{std::move(data)};
    return v;
}

Value Value::callback(Callback fn) { return handle(std::make_shared<Callback>(std::move(fn))); }

const char* Value::kindName(Kind kind) {
    switch (kind) {
    case Kind::Absent: return "absent";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Double: return "double";
    case Kind::String: return "string";
    case Kind::Bytes: return "bytes";
    case Kind::List: return "list";
    case Kind::Record: return "record";
    case Kind::Handle: return "handle";
    }
    return "?";
}

// ---------------------------------------------------------------- scalars

bool Value::asBool(bool def) const {
    if (auto* b = std::get_if<bool>(&data_)) {
        return *b;
    }
    return def;
}

std::int64_t Value::asInt(std::int64_t def) const {
    if (auto* i = std::get_if<std::int64_t>(&data_)) {
        return *i;
    }
    if (auto* d = std::get_if<double>(&data_)) {
        if (!std::isfinite(*d)) {
            return def;
        }
        constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<std::int64_t>::max());
        if (*d < lo || *d >= hi) {
            return def;
        }
        return static_cast<std::int64_t>(*d);
    }
    return def;
}

double Value::asDouble(double def) const {
    if (auto* d = std::get_if<double>(&data_)) {
        return *d;
    }
    if (auto* i = std::get_if<std::int64_t>(&data_)) {
        return static_cast<double>(*i);
    }
    return def;
}

std::string Value::asString(std::string def) const {
    if (auto* s = std::get_if<std::string>(&data_)) {
        return *s;
    }
    if (auto* b = std::get_if<Bytes>(&data_)) {
        return b->data;
    }
    return def;
}

std::string_view Value::asStringView() const {
    if (auto* s = std::get_if<std::string>(&data_)) {
        return *s;
    }
    if (auto* b = std::get_if<Bytes>(&data_)) {
        return b->data;
    }
    return {};
}

std::string formatDouble(double d) {
    if (std::isnan(d)) {
        return "nan";
    }
    if (std::isinf(d)) {
        return d < 0 ? "-inf" : "inf";
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20 || u == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02x", u);
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

std::string Value::toString() const {
    switch (kind()) {
    case Kind::Absent: return "";
    case Kind::Bool: return std::get<bool>(data_) ? "true" : "false";
    case Kind::Int: return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Double: return formatDouble(std::get<double>(data_));
    case Kind::String: return std::get<std::string>(data_);
    case Kind::Bytes: return std::get<Bytes>(data_).data;
    default: {
        DumpOptions opts;
        opts.indent = 0;
        opts.maxDepth = 2;
        return dump(opts);
    }
    }
}

bool Value::truthy() const {
    if (isAbsent()) {
        return false;
    }
    if (auto* b = std::get_if<bool>(&data_)) {
        return *b;
    }
    return true;
}

// ---------------------------------------------------------------- lists

std::size_t Value::size() const {
    if (auto* l = std::get_if<std::shared_ptr<ValueList>>(&data_)) {
        return (*l)->size();
    }
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_)) {
        return (*r)->size();
    }
    return 0;
}

Value Value::at(std::size_t index) const {
    if (auto* l = std::get_if<std::shared_ptr<ValueList>>(&data_)) {
        if (index < (*l)->size()) {
            return (**l)[index];
        }
    }
    return {};
}

void Value::push(Value item) {
    if (auto* l = listPtr()) {
        l->push_back(std::move(item));
    }
}

void Value::insert(std::size_t index, Value item) {
    if (auto* l = listPtr()) {
        index = std::min(index, l->size());
        l->insert(l->begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }
}

void Value::eraseAt(std::size_t index) {
    if (auto* l = listPtr()) {
        if (index < l->size()) {
            l->erase(l->begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

void Value::setAt(std::size_t index, Value item) {
    if (auto* l = listPtr()) {
        if (index >= l->size()) {
            l->resize(index + 1);
        }
        (*l)[index] = std::move(item);
    }
}

const ValueList& Value::items() const {
    static const ValueList none;
    if (auto* l = std::get_if<std::shared_ptr<ValueList>>(&data_)) {
        return **l;
    }
    return none;
}

ValueList* Value::listPtr() {
    if (auto* l = std::get_if<std::shared_ptr<ValueList>>(&data_)) {
        return l->get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- records

Value Value::get(std::string_view key) const {
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_)) {
        if (const Value* v = (*r)->find(key)) {
            return *v;
        }
    }
    return {};
}

bool Value::has(std::string_view key) const {
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_)) {
        return (*r)->has(key);
    }
    return false;
}

void Value::set(std::string_view key, Value value) {
    if (auto* r = recordPtr()) {
        if (value.isAbsent()) {
            r->erase(key);
        } else {
            r->set(key, std::move(value));
        }
    }
}

const Value* Value::find(std::string_view key) const {
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_)) {
        return (*r)->find(key);
    }
    return nullptr;
}

bool Value::erase(std::string_view key) {
    if (auto* r = recordPtr()) {
        return r->erase(key);
    }
    return false;
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    for (const auto& e : entries()) {
        out.push_back(e.first);
    }
    return out;
}

const Record& Value::entries() const {
    static const Record none;
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_)) {
        return **r;
    }
    return none;
}

Record* Value::recordPtr() {
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_)) {
        return r->get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- handles

std::shared_ptr<HandleBox> Value::handleBox() const {
    if (auto* h = std::get_if<std::shared_ptr<HandleBox>>(&data_)) {
        return *h;
    }
    return nullptr;
}

bool Value::isCallback() const { return asHandle<Callback>() != nullptr; }

Value Value::call(const Value& args) const {
    auto fn = asHandle<Callback>();
    if (!fn || !*fn) {
        return {};
    }
    return (*fn)(args);
}

// ---------------------------------------------------------------- copies

Value Value::clone() const {
    if (auto* l = std::get_if<std::shared_ptr<ValueList>>(&data_)) {
        return list(**l);
    }
    if (auto* r = std::get_if<std::shared_ptr<Record>>(&data_)) {
        Value v;
        v.data_ = std::make_shared<Record>(**r);
        return v;
    }
    return *this;
}

namespace {
Value deepCopyImpl(const Value& v, std::vector<std::pair<const void*, Value>>& done);
}

Value Value::deepCopy() const {
    std::vector<std::pair<const void*, Value>> done;
    return deepCopyImpl(*this, done);
}

namespace {
const void* identity(const Value& v) {
    if (v.isList()) {
        return &v.items();
    }
    if (v.isRecord()) {
        return &v.entries();
    }
    return nullptr;
}

// Shared sub-tables stay shared (once) in the copy, and cycles are kept as
// cycles instead of recursing for ever.
Value deepCopyImpl(const Value& v, std::vector<std::pair<const void*, Value>>& done) {
    const void* id = identity(v);
    if (!id) {
        return v;
    }
    for (const auto& [seen, copy] : done) {
        if (seen == id) {
            return copy;
        }
    }
    if (v.isList()) {
        Value out = Value::list();
        done.emplace_back(id, out);
        for (const auto& item : v.items()) {
            out.push(deepCopyImpl(item, done));
        }
        return out;
    }
    Value out = Value::record();
    done.emplace_back(id, out);
    for (const auto& [k, item] : v.entries()) {
        out.recordPtr()->set(k, deepCopyImpl(item, done));
    }
    return out;
}
}  // namespace

// ---------------------------------------------------------------- equality

bool Value::sameAs(const Value& other) const {
    const void* a = identity(*this);
    return a != nullptr && a == identity(other);
}

bool Value::operator==(const Value& other) const {
    std::vector<std::pair<const void*, const void*>> seen;
    return equal(*this, other, seen);
}

bool Value::equal(const Value& a, const Value& b, std::vector<std::pair<const void*, const void*>>& seen) {
    if (a.isNumber() && b.isNumber()) {
        if (a.isInt() && b.isInt()) {
            return a.asInt() == b.asInt();
        }
        return a.asDouble() == b.asDouble();
    }
    if (a.kind() != b.kind()) {
        return false;
    }
    switch (a.kind()) {
    case Kind::Absent: return true;
    case Kind::Bool: return a.asBool() == b.asBool();
    case Kind::String:
    case Kind::Bytes: return a.asString() == b.asString();
    case Kind::Handle: return a.handleBox()->object == b.handleBox()->object;
    case Kind::List:
    case Kind::Record: {
        const void* ia = identity(a);
        const void* ib = identity(b);
        if (ia == ib) {
            return true;
        }
        for (const auto& [x, y] : seen) {
            if (x == ia && y == ib) {
                return true;  // already being compared further up
            }
        }
        if (a.size() != b.size()) {
            return false;
        }
        seen.emplace_back(ia, ib);
        bool result = true;
        if (a.isList()) {
            for (std::size_t i = 0; i < a.size() && result; ++i) {
                result = equal(a.items()[i], b.items()[i], seen);
            }
        } else {
            for (const auto& [k, v] : a.entries()) {
                const Value* w = b.entries().find(k);
                if (!w || !equal(v, *w, seen)) {
                    result = false;
                    break;
                }
            }
        }
        seen.pop_back();
        return result;
    }
    default: return false;
    }
}

// ---------------------------------------------------------------- dump

std::string Value::dump() const { return dump(DumpOptions{}); }

std::string Value::dump(const DumpOptions& options) const {
    std::string out;
    std::vector<const void*> stack;
    dumpInto(out, options, 0, stack);
    return out;
}

void Value::dumpInto(std::string& out, const DumpOptions& options, int depth,
                     std::vector<const void*>& stack) const {
    switch (kind()) {
    case Kind::Absent: out += "nil"; return;
    case Kind::Bool:
    case Kind::Int: out += toString(); return;
    case Kind::Double: {
        std::string s = formatDouble(std::get<double>(data_));
        // Show the kind: a whole double reads "3.0", never like an integer.
        if (s.find_first_of(".eEn") == std::string::npos) {
            s += ".0";
        }
        out += s;
        return;
    }
    case Kind::String: out += quoteText(std::get<std::string>(data_)); return;
    case Kind::Bytes: out += "<" + std::to_string(std::get<Bytes>(data_).data.size()) + " bytes>"; return;
    case Kind::Handle: out += isCallback() ? "<function>" : "<handle>"; return;
    default: break;
    }
    const void* id = identity(*this);
    if (std::find(stack.begin(), stack.end(), id) != stack.end()) {
        out += "<cycle>";
        return;
    }
    const bool isL = isList();
    if (size() == 0) {
        out += isL ? "[]" : "{}";
        return;
    }
    if (depth >= options.maxDepth) {
        out += isL ? "[...]" : "{...}";
        return;
    }
    stack.push_back(id);
    const bool multiline = options.indent > 0;
    const std::string pad = multiline ? std::string(static_cast<std::size_t>((depth + 1) * options.indent), ' ') : "";
    out += isL ? "[" : "{";
    bool first = true;
    auto sep = [&] {
        if (!first) {
            out += ",";
        }
        first = false;
        if (multiline) {
            out += "\n" + pad;
        } else if (out.back() == ',') {
            out += " ";
        }
    };
    if (isL) {
        for (const auto& item : items()) {
            sep();
            item.dumpInto(out, options, depth + 1, stack);
        }
    } else {
        for (const auto& [k, v] : entries()) {
            sep();
            out += k;
            out += " = ";
            if (options.mask && options.mask(k) && !v.isAbsent()) {
                out += "\"***\"";
            } else {
                v.dumpInto(out, options, depth + 1, stack);
            }
        }
    }
    if (multiline) {
        out += "\n" + std::string(static_cast<std::size_t>(depth * options.indent), ' ');
    }
    out += isL ? "]" : "}";
    stack.pop_back();
}

}  // namespace core
