/*
 * Stores the keyed records, heap nodes and small memory blocks behind Value, and implements its
 * building, reading, editing, copying, comparing and printing. Builders take a block from a
 * per-thread cache, construct a node in it and hand that node's first reference to the new Value;
 * release() destroys the node when its last holder lets go and returns the block under the same
 * size. A Record keeps its entries in insertion order and adds a hash table of positions once it
 * outgrows the linear search, so changes to the entries must keep that table in step. Deep copy,
 * equality and dump walk tables recursively and recognise a table by its address inside the node,
 * which is how they cope with cycles.
 */
#include "core/Value.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <new>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#endif
#endif
#include <limits>

namespace core {

// ---------------------------------------------------------------- Record

namespace {
std::size_t keyHash(std::string_view key) { return std::hash<std::string_view>{}(key); }
}  // namespace

// Linear probing from the key's hash, for a record that has an index: with empty slots_ the mask
// would wrap to all ones. The table is at most half full, so a free slot ends every search. In a
// table of 64, a probe starting at an occupied slot 63 goes on to slot 0. A missing key gives
// entries_.size(), the same answer as the linear search in indexOf().
std::size_t Record::indexOfHashed(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = keyHash(key) & mask;; s = (s + 1) & mask) {
        const std::uint32_t slot = slots_[s];
        if (slot == 0) {
            return entries_.size();
        }
        if (entries_[slot - 1].first == key) {
            return slot - 1;
        }
    }
}

// Replacing a value leaves the key and its position alone, so the index stays valid. An absent
// value is stored as an ordinary entry here; it is Value::set() that turns absent into a removal.
void Record::set(std::string_view key, Value value) {
    const std::size_t i = indexOf(key);
    if (i != entries_.size()) {
        entries_[i].second = std::move(value);
        return;
    }
    append(key, std::move(value));
}

// Brings the index up to date after append() has put one entry at the end. The 17th entry creates
// the table with 64 slots, and the 33rd makes 2 * 33 exceed 64, so the table is rebuilt with 128.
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
    // Entry n - 1 is stored as n, because 0 marks a free slot.
    slots_[s] = static_cast<std::uint32_t>(n);
}

// Builds the table afresh from the entries, or drops it when the record is back within the linear
// limit; indexOf() takes an empty slots_ as the sign to walk the entries.
void Record::rebuildIndex() {
    const std::size_t n = entries_.size();
    if (n <= kLinearLimit) {
        slots_.clear();
        slots_.shrink_to_fit();
        return;
    }
    // Doubling from 64 keeps the capacity a power of two, which the mask needs, and at least twice
    // the entries, which keeps probe runs short and guarantees free slots.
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
    // Later entries move down by one, so their stored positions go stale and pointers from find()
    // to them now see a different entry. Clearing one slot would not do either, since it could cut
    // a probe run that passes through it; hence the full rebuild.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!slots_.empty()) {
        rebuildIndex();
    }
    return true;
}

// Emptying slots_ together with the entries is required: a leftover position would make the next
// lookup read past the end of entries_.
void Record::clear() {
    entries_.clear();
    slots_.clear();
}

void Record::reserve(std::size_t n) { entries_.reserve(n); }

// ---------------------------------------------------------------- blocks

namespace {

// Under AddressSanitizer a kept block is poisoned until it is taken again,
// so a value used after it was freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define CORE_VALUE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORE_VALUE_ASAN 1
#endif
#endif
#ifdef CORE_VALUE_ASAN
void poison(void* block, std::size_t size) { __asan_poison_memory_region(block, size); }
void unpoison(void* block, std::size_t size) { __asan_unpoison_memory_region(block, size); }
#else
void poison(void*, std::size_t) {}
void unpoison(void*, std::size_t) {}
#endif

// Blocks are grouped by size in steps of 16 bytes, so class c holds blocks of (c + 1) * 16 bytes
// and there are 64 classes, up to 1024 bytes.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestKept = 1024;
constexpr std::size_t kSizes = kLargestKept / kGrain;
// At most this many bytes of one size are kept by a thread.
constexpr std::size_t kKeptBytesPerSize = 16 * 1024;

// The link of a free list, written into the first bytes of the kept block itself. The smallest
// block has 16 bytes, enough for the pointer.
struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so it needs no construction and is never torn down before a
// value that outlives it gives a block back.
struct KeptBlocks {
    FreeBlock* heads[kSizes];
    std::uint32_t counts[kSizes];
    bool draining;
    bool drainRegistered;
};

// Zero-initialised, so a new thread starts with empty lists. No lock is needed, as a block joins
// the list of the thread that gives it back, whichever thread took it.
thread_local KeptBlocks kept;

void drainKept() noexcept {
    // Set first and never reset, so values destroyed later during the thread's end go straight to
    // the heap and do not refill lists that nobody would empty again.
    kept.draining = true;
    for (std::size_t c = 0; c < kSizes; ++c) {
        while (FreeBlock* b = kept.heads[c]) {
            // The link lies inside the poisoned block, so the block must be unpoisoned before next
            // is read.
            unpoison(b, (c + 1) * kGrain);
            kept.heads[c] = b->next;
            ::operator delete(static_cast<void*>(b));
        }
        kept.counts[c] = 0;
    }
}

// Hands the kept blocks back when the thread ends; blocks given back after
// that go to the heap.
struct KeptBlocksDrain {
    ~KeptBlocksDrain() { drainKept(); }
};

// Rounds up to a class: 16 gives 0, 17 gives 1, 40 gives 2 (48 bytes), 1024 gives 63. Zero would
// wrap around, so callers test for it first.
std::size_t sizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

// The destructor of a thread_local object runs at thread end, but only if control has passed its
// declaration. giveBlock() therefore comes through here before it keeps a block.
void registerDrain() {
    if (!kept.drainRegistered) {
        kept.drainRegistered = true;
        thread_local KeptBlocksDrain drain;
        (void)drain;
    }
}

}  // namespace

namespace detail {

// Reuses the block most recently kept for this size class, or allocates a new one.
void* takeBlock(std::size_t size) {
    if (size != 0 && size <= kLargestKept && !kept.draining) {
        const std::size_t c = sizeClass(size);
        if (FreeBlock* b = kept.heads[c]) {
            unpoison(b, (c + 1) * kGrain);
            kept.heads[c] = b->next;
            --kept.counts[c];
            return b;
        }
        // The full class size is allocated, not the size asked for, so the block can later serve
        // any request of its class: one taken for 40 bytes may come back for 48.
        return ::operator new((c + 1) * kGrain);
    }
    return ::operator new(size);
}

// The size must be the one passed to takeBlock(), since it alone selects the list. A smaller class
// would waste room, a larger one would later hand out a block that is too short.
void giveBlock(void* block, std::size_t size) noexcept {
    if (size != 0 && size <= kLargestKept && !kept.draining) {
        const std::size_t c = sizeClass(size);
        // The limit is in bytes, so the count depends on the class: up to 1024 blocks of 16 bytes,
        // but 16 blocks of 1024. Beyond it the block goes to the heap.
        if (kept.counts[c] < kKeptBytesPerSize / ((c + 1) * kGrain)) {
            registerDrain();
            auto* b = static_cast<FreeBlock*>(block);
            b->next = kept.heads[c];
            kept.heads[c] = b;
            ++kept.counts[c];
            // Poisoned last, because the link has just been written into the block.
            poison(b, (c + 1) * kGrain);
            return;
        }
    }
    ::operator delete(block);
}

}  // namespace detail

// ---------------------------------------------------------------- nodes

namespace {

using detail::HandleNode;
using detail::ListNode;
using detail::Node;
using detail::RecordNode;
using detail::TextNode;

// A new node starts with a count of 1. That reference belongs to the Value given the node through
// setNode(), so builders do not call retain().
template <typename N>
N* makeNode() {
    return new (detail::takeBlock(sizeof(N))) N();
}

// N must be the node's real type: Node has no virtual destructor, and sizeof(N) picks the list the
// block returns to.
template <typename N>
void freeNode(N* node) noexcept {
    node->~N();
    detail::giveBlock(node, sizeof(N));
}

// Header and characters share one block, the characters starting right after the header, where
// TextNode::data() looks for them. There is no terminating zero; readers rely on size.
TextNode* makeText(std::string_view text) {
    void* mem = detail::takeBlock(sizeof(TextNode) + text.size());
    auto* node = new (mem) TextNode();
    node->size = text.size();
    std::memcpy(static_cast<void*>(node + 1), text.data(), text.size());
    return node;
}

// The kind is the sole record of a node's real type, so it decides both the cast and the size
// given back.
void destroyNode(Value::Kind kind, Node* node) {
    switch (kind) {
    case Value::Kind::String:
    case Value::Kind::Bytes: {
        auto* t = static_cast<TextNode*>(node);
        // Must match the size makeText() asked for, and has to be computed before the destructor
        // ends the node's life.
        const std::size_t size = sizeof(TextNode) + t->size;
        t->~TextNode();
        detail::giveBlock(t, size);
        return;
    }
    case Value::Kind::List: freeNode(static_cast<ListNode*>(node)); return;
    case Value::Kind::Record: freeNode(static_cast<RecordNode*>(node)); return;
    case Value::Kind::Handle: freeNode(static_cast<HandleNode*>(node)); return;
    default: return;
    }
}

}  // namespace

void Value::release() {
    // Both are read out first, since store(0, 0) wipes the pointer and the kind. The value is thus
    // already absent when destroying the node releases its children. Callers make sure that
    // onHeap() holds.
    Node* n = node();
    const Kind k = kind();
    store(0, 0);
    // A sole holder cannot race anyone for the count: no other Value can
    // take a reference it does not have.
    if (n->refs.load(std::memory_order_acquire) == 1 || n->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        destroyNode(k, n);
    }
}

// Writes over raw_ without releasing what was there, so it is meant for a Value that holds no
// node. "abc" is kept in place: bytes 0-2 the text, byte 14 the length 3, byte 15 the kind without
// kOnHeap. Text of 15 bytes or more goes to a node.
void Value::setText(Kind k, std::string_view text) {
    if (text.size() <= kInlineText) {
        unsigned char bytes[16] = {};
        std::memcpy(bytes, text.data(), text.size());
        bytes[kTextSize] = static_cast<unsigned char>(text.size());
        bytes[kTag] = static_cast<unsigned char>(k);
        std::uint64_t lo;
        std::uint64_t hi;
        std::memcpy(&lo, bytes, sizeof lo);
        std::memcpy(&hi, bytes + 8, sizeof hi);
        store(lo, hi);
        return;
    }
    setNode(makeText(text), k);
}

// ---------------------------------------------------------------- builders

Value Value::list() { return list(ValueList()); }

Value Value::list(std::initializer_list<Value> items) { return list(ValueList(items)); }

Value Value::list(ValueList items) {
    Value v;
    auto* node = makeNode<ListNode>();
    node->items = std::move(items);
    v.setNode(node, Kind::List);
    return v;
}

// The two vector types differ in their allocator, so the items are copied one by one; nested
// tables stay shared.
Value Value::list(const std::vector<Value>& items) { return list(ValueList(items.begin(), items.end())); }

Value Value::record() {
    Value v;
    v.setNode(makeNode<RecordNode>(), Kind::Record);
    return v;
}

Value Value::record(std::initializer_list<std::pair<std::string, Value>> entries) {
    Value v = record();
    v.recordPtr()->reserve(entries.size());
    // Goes through Value::set(), so a repeated key keeps its first place with its last value, and
    // an absent value removes the key if an earlier pair had set it.
    for (const auto& [k, val] : entries) {
        v.set(k, val);
    }
    return v;
}

Value Value::bytes(std::string_view data) {
    Value v;
    v.setText(Kind::Bytes, data);
    return v;
}

Value Value::handle(HandleBox box) {
    Value v;
    auto* node = makeNode<HandleNode>();
    node->box = std::move(box);
    v.setNode(node, Kind::Handle);
    return v;
}

// The box is tagged with the exact type Callback, which isCallback() and call() look for. A handle
// made from another function type is not a callback.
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

// asInt of everything but an integer.
std::int64_t Value::intOfOther(std::int64_t def) const {
    if (isDouble()) {
        const double d = word<double>();
        if (!std::isfinite(d)) {
            return def;
        }
        // The lower bound, -2^63, is exact as a double. The maximum, 2^63 - 1, is not and rounds
        // up to 2^63, hence >= for the upper test. Casting a double outside this range would be
        // undefined. Within it 2.9 gives 2 and -2.9 gives -2.
        constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<std::int64_t>::max());
        if (d < lo || d >= hi) {
            return def;
        }
        return static_cast<std::int64_t>(d);
    }
    return def;
}

std::string Value::asString(std::string def) const {
    if (isString() || isBytes()) {
        return std::string(asStringView());
    }
    return def;
}

std::string formatDouble(double d) {
    if (std::isnan(d)) {
        return "nan";
    }
    if (std::isinf(d)) {
        return d < 0 ? "-inf" : "inf";
    }
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // independent of locale and with no terminating zero, so res.ptr marks the end.
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

namespace {

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Tested on the unsigned value: where char is signed, bytes from 0x80 up would be
            // negative and count as control bytes. As it is they pass through unchanged, which
            // leaves UTF-8 text readable.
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
}

void appendInt(std::string& out, std::int64_t i) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, i);
    out.append(buf, res.ptr);
}

}  // namespace

std::string quoteText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    appendQuoted(out, text);
    return out;
}

std::string Value::toString() const {
    switch (kind()) {
    case Kind::Absent: return "";
    case Kind::Bool: return asBool() ? "true" : "false";
    case Kind::Int: return std::to_string(word<std::int64_t>());
    case Kind::Double: return formatDouble(word<double>());
    case Kind::String:
    case Kind::Bytes: return std::string(asStringView());
    default: {
        // Containers print on one line and two levels deep, so [[[1]]] becomes "[[[...]]]".
        DumpOptions opts;
        opts.indent = 0;
        opts.maxDepth = 2;
        return dump(opts);
    }
    }
}

// ---------------------------------------------------------------- lists

std::size_t Value::size() const {
    if (isList()) {
        return static_cast<const ListNode*>(node())->items.size();
    }
    if (isRecord()) {
        return static_cast<const RecordNode*>(node())->record.size();
    }
    return 0;
}

Value Value::at(std::size_t index) const {
    if (isList()) {
        const ValueList& l = static_cast<const ListNode*>(node())->items;
        if (index < l.size()) {
            // Returns a copy of the Value, so a nested list or record is still the same table and
            // edits to it show in this list.
            return l[index];
        }
    }
    return {};
}

void Value::push(Value item) {
    if (auto* l = listPtr()) {
        // The item was taken by value, so pushing an element of this same list works even when the
        // vector reallocates.
        l->push_back(std::move(item));
    }
}

void Value::insert(std::size_t index, Value item) {
    if (auto* l = listPtr()) {
        // An index past the end is clamped and the item appended, unlike eraseAt(), which ignores
        // such an index.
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
            // The gap is filled with absent values: setAt(4, x) on a list of 2 leaves 5 items,
            // with 2 and 3 absent.
            l->resize(index + 1);
        }
        (*l)[index] = std::move(item);
    }
}

// Points into the shared node, so a change made through it shows in every Value that holds the
// list. The pointer is good only while one of them does.
ValueList* Value::listPtr() { return isList() ? &static_cast<ListNode*>(node())->items : nullptr; }

// ---------------------------------------------------------------- records

void Value::set(std::string_view key, Value value) {
    if (auto* r = recordPtr()) {
        if (value.isAbsent()) {
            r->erase(key);
        } else {
            r->set(key, std::move(value));
        }
    }
}

bool Value::erase(std::string_view key) {
    if (auto* r = recordPtr()) {
        return r->erase(key);
    }
    return false;
}

// Keys come in entry order and as copies, so the record may be changed while the caller walks
// them. A non-record gives an empty vector.
std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (const auto& e : entries()) {
        out.push_back(e.first);
    }
    return out;
}

Record* Value::recordPtr() { return isRecord() ? &static_cast<RecordNode*>(node())->record : nullptr; }

// ---------------------------------------------------------------- handles

const HandleBox* Value::handleBox() const {
    return isHandle() ? &static_cast<const HandleNode*>(node())->box : nullptr;
}

bool Value::isCallback() const {
    const HandleBox* box = handleBox();
    return box && box->type == std::type_index(typeid(Callback)) && box->object != nullptr;
}

Value Value::call(const Value& args) const {
    auto fn = asHandle<Callback>();
    // Invoking an empty std::function would throw, so it is treated like a missing callback. fn
    // shares ownership, which keeps the callable alive if the call itself drops the Value that
    // carried it.
    if (!fn || !*fn) {
        return {};
    }
    return (*fn)(args);
}

// ---------------------------------------------------------------- copies

Value Value::clone() const {
    if (isList()) {
        return list(items());
    }
    if (isRecord()) {
        Value v;
        auto* node = makeNode<RecordNode>();
        // Copies the entries together with their index; the positions stay right because the order
        // is the same.
        node->record = entries();
        v.setNode(node, Kind::Record);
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
// The address of the table inside its node: equal for all Values sharing the node, different for
// separate live tables, and null for kinds that are not tables.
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
        // Registered before its children are copied, so a list that contains itself finds this
        // entry and the copy contains the copy. Both out and the stored Value hold the same node,
        // so the items pushed below show through either.
        done.emplace_back(id, out);
        for (const auto& item : v.items()) {
            out.push(deepCopyImpl(item, done));
        }
        return out;
    }
    Value out = Value::record();
    done.emplace_back(id, out);
    for (const auto& [k, item] : v.entries()) {
        // Record::set() is used because Value::set() would drop entries whose value is absent.
        out.recordPtr()->set(k, deepCopyImpl(item, done));
    }
    return out;
}
}  // namespace

// ---------------------------------------------------------------- equality

bool Value::sameAs(const Value& other) const {
    const void* a = identity(*this);
    // The null test keeps two scalars or strings, which both have no identity, from counting as
    // the same.
    return a != nullptr && a == identity(other);
}

bool Value::operator==(const Value& other) const {
    std::vector<std::pair<const void*, const void*>> seen;
    return equal(*this, other, seen);
}

bool Value::equal(const Value& a, const Value& b, std::vector<std::pair<const void*, const void*>>& seen) {
    // Handled before the kinds are compared, so that an integer can equal a double.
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
    case Kind::Bytes: return a.asStringView() == b.asStringView();
    case Kind::Handle: return a.handleBox()->object == b.handleBox()->object;
    case Kind::List:
    case Kind::Record: {
        const void* ia = identity(a);
        const void* ib = identity(b);
        if (ia == ib) {
            return true;
        }
        // Meeting a pair that is still open means both sides have cycled back together. Assuming
        // equality here ends the recursion, and a real difference is still found by the
        // comparisons under way.
        for (const auto& [x, y] : seen) {
            if (x == ia && y == ib) {
                return true;  // already being compared further up
            }
        }
        // Keeps the index into b in range below, and lets the record loop look up only a's keys:
        // with equal counts and unique keys, a key found only in b means one of a's is missing
        // there. The order of keys does not matter.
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
    case Kind::Bool: out += asBool() ? "true" : "false"; return;
    case Kind::Int: appendInt(out, word<std::int64_t>()); return;
    case Kind::Double: {
        // Only the text added from here on is searched, since out already holds earlier output.
        // "3" becomes "3.0", while "2.5", "1e+21", "nan" and "inf" each contain one of the
        // characters and stay as they are.
        const std::size_t start = out.size();
        out += formatDouble(word<double>());
        // Show the kind: a whole double reads "3.0", never like an integer.
        if (std::string_view(out).substr(start).find_first_of(".eEn") == std::string_view::npos) {
            out += ".0";
        }
        return;
    }
    case Kind::String: appendQuoted(out, asStringView()); return;
    case Kind::Bytes:
        out += '<';
        appendInt(out, static_cast<std::int64_t>(asStringView().size()));
        out += " bytes>";
        return;
    case Kind::Handle: out += isCallback() ? "<function>" : "<handle>"; return;
    default: break;
    }
    // The stack holds just the tables open at this moment, so a table that appears twice side by
    // side is printed twice, and only one nested inside itself prints as a cycle.
    const void* id = identity(*this);
    if (std::find(stack.begin(), stack.end(), id) != stack.end()) {
        out += "<cycle>";
        return;
    }
    const bool isL = isList();
    // Comes before the depth test, so an empty table at the limit prints as "[]" or "{}" and not
    // as cut off.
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
    const auto pad = static_cast<std::size_t>((depth + 1) * options.indent);
    out += isL ? '[' : '{';
    // Writes the comma before every entry but the first, so none trails at the end. On one line a
    // space follows it; otherwise each entry starts a new line, indented one level deeper than the
    // brackets.
    bool first = true;
    auto sep = [&] {
        if (!first) {
            out += ',';
            if (!multiline) {
                out += ' ';
            }
        }
        first = false;
        if (multiline) {
            out += '\n';
            out.append(pad, ' ');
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
            // The mask replaces the whole value, so nothing of a nested table under such a key is
            // printed. An absent value still prints as nil.
            if (options.mask && options.mask(k) && !v.isAbsent()) {
                out += "\"***\"";
            } else {
                v.dumpInto(out, options, depth + 1, stack);
            }
        }
    }
    if (multiline) {
        out += '\n';
        out.append(static_cast<std::size_t>(depth * options.indent), ' ');
    }
    out += isL ? ']' : '}';
    // Must match the push above, or a later sibling sharing this table would be taken for a cycle.
    stack.pop_back();
}

}  // namespace core
