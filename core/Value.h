#pragma once
// The one dynamic type of the client: server replies, event data, module
// arguments, configuration rows and option records are all Values.
//
// Kinds: absent, bool, integer (int64), number (double), string, bytes, list,
// record and an opaque handle. Lists and records are shared by reference:
// copying a Value copies a pointer to the same table, as the game's records
// behave. clone() copies one level, deepCopy() the whole tree.
//
// Absent is distinct from 0, false and "": a record lookup of a missing key
// yields absent, never throws, and setting a key to absent removes it.
// Integers and doubles stay distinct kinds; they compare equal when their
// values are equal (3 == 3.0), but an integer never prints as "3.0".
//
// Shared tables are reference counted, so a record that holds itself (directly
// or through others) must have the cycle broken by whoever made it.
//
// A Value is 16 bytes: scalars and text of up to 14 bytes are held in place;
// longer text, bytes, lists, records and handles live in a reference-counted
// node the copies share (text never changes once made, so sharing it is
// invisible). Copies and moves are a few machine words; reference counts are
// atomic, so values may be copied on several threads.

#include <atomic>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core {

class Value;

namespace detail {

// Memory for value nodes and record entries. Replies build and drop the same
// few shapes over and over, so each thread keeps the small blocks it gives
// back (a bounded number per size) for the next ones it takes; larger sizes
// go straight to the heap. A block may be given back on any thread.
void* takeBlock(std::size_t size);
void giveBlock(void* block, std::size_t size) noexcept;

template <typename T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <typename U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(takeBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { giveBlock(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const BlockAllocator<U>&) const noexcept { return true; }
};

}  // namespace detail

// A list's items; their memory comes from the same kept blocks as the
// nodes. Write core::ValueList, not std::vector<Value>, for lists of values
// that meet Value's own.
using ValueList = std::vector<Value, detail::BlockAllocator<Value>>;

// An insertion-ordered map from string keys to Values.
//
// Most records are small (a reply's message, a table row, event data), so
// their entries are searched in place; only a record grown past
// kLinearLimit entries keeps a hash index beside them. Lookups take a view
// of the key and never copy it.
class Record {
public:
    using Entry = std::pair<std::string, Value>;
    using Entries = std::vector<Entry, detail::BlockAllocator<Entry>>;

    // The size up to which a lookup walks the entries.
    static constexpr std::size_t kLinearLimit = 16;

    // Defined after Value: clang instantiates these eagerly and needs the
    // complete element type.
    std::size_t size() const;
    bool empty() const;
    bool has(std::string_view key) const;
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // Inserts at the end when the key is new, replaces in place otherwise.
    void set(std::string_view key, Value value);
    // Inserts at the end a key the caller knows is not in the record (a
    // decoder that tracks the fields it has read); no search is made.
    void append(std::string_view key, Value value);
    bool erase(std::string_view key);
    void clear();
    // Room for `n` entries, so a record built to a known size grows once.
    void reserve(std::size_t n);

    const Entries& entries() const { return entries_; }
    Entries::const_iterator begin() const;
    Entries::const_iterator end() const;

private:
    std::size_t indexOf(std::string_view key) const;  // size() when absent
    std::size_t indexOfHashed(std::string_view key) const;
    void indexLast();
    void rebuildIndex();

    Entries entries_;
    // Past kLinearLimit entries: an open-addressed table of entry positions
    // plus one (0 is a free slot), a power of two at least twice the entries.
    std::vector<std::uint32_t> slots_;
};

// Opaque payload of a handle Value: any shared object, checked by type on the
// way out.
struct HandleBox {
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);
};

namespace detail {
struct Node;
}

class Value {
public:
    enum class Kind { Absent, Bool, Int, Double, String, Bytes, List, Record, Handle };

    // A callable carried in records (option callbacks, hooks).
    using Callback = std::function<Value(const Value& args)>;

    Value() noexcept { store(0, 0); }
    Value(std::nullptr_t) noexcept { store(0, 0); }
    Value(bool b) noexcept { store(b ? 1 : 0, tagWord(Kind::Bool)); }
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T i) noexcept {
        store(static_cast<std::uint64_t>(static_cast<std::int64_t>(i)), tagWord(Kind::Int));
    }
    template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    Value(T d) noexcept {
        const double x = static_cast<double>(d);
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        store(bits, tagWord(Kind::Double));
    }
    Value(const char* s) { setText(Kind::String, s ? std::string_view(s) : std::string_view()); }
    Value(const std::string& s) { setText(Kind::String, s); }
    Value(std::string_view s) { setText(Kind::String, s); }

    Value(const Value& other) noexcept {
        copyFrom(other);
        if (onHeap()) {
            retain();
        }
    }
    Value(Value&& other) noexcept {
        copyFrom(other);
        other.store(0, 0);
    }
    // The old content is let go only once the new one is in place: `other`
    // may live inside it (a record set to one of its own children).
    Value& operator=(const Value& other) noexcept {
        if (this != &other) {
            Value old(std::move(*this));
            copyFrom(other);
            if (onHeap()) {
                retain();
            }
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            Value old(std::move(*this));
            copyFrom(other);
            other.store(0, 0);
        }
        return *this;
    }
    ~Value() {
        if (onHeap()) {
            release();
        }
    }
    void swap(Value& other) noexcept {
#if defined(__SSE2__)
        const __m128i mine = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw_));
        const __m128i theirs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other.raw_));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(raw_), theirs);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(other.raw_), mine);
#else
        unsigned char t[sizeof raw_];
        std::memcpy(t, raw_, sizeof raw_);
        std::memcpy(raw_, other.raw_, sizeof raw_);
        std::memcpy(other.raw_, t, sizeof raw_);
#endif
    }

    // Builders for the container kinds and bytes.
    static Value list();
    static Value list(std::initializer_list<Value> items);
    static Value list(ValueList items);
    static Value list(const std::vector<Value>& items);
    static Value record();
    static Value record(std::initializer_list<std::pair<std::string, Value>> entries);
    static Value bytes(std::string_view data);
    static Value callback(Callback fn);
    template <typename T>
    static Value handle(std::shared_ptr<T> object) {
        return handle(HandleBox{std::static_pointer_cast<void>(std::move(object)), typeid(T)});
    }

    Kind kind() const { return static_cast<Kind>(raw_[kTag] & kKindMask); }
    static const char* kindName(Kind kind);

    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    bool isList() const { return kind() == Kind::List; }
    bool isRecord() const { return kind() == Kind::Record; }
    bool isHandle() const { return kind() == Kind::Handle; }
    explicit operator bool() const = delete;  // ask a precise question instead

    // Scalar reads. Numbers convert between int and double (a double is
    // truncated toward zero); anything else yields the default.
    bool asBool(bool def = false) const { return isBool() ? raw_[0] != 0 : def; }
    std::int64_t asInt(std::int64_t def = 0) const { return isInt() ? word<std::int64_t>() : intOfOther(def); }
    double asDouble(double def = 0.0) const {
        return isDouble() ? word<double>() : isInt() ? static_cast<double>(word<std::int64_t>()) : def;
    }
    // The text of a string or bytes value; the default for every other kind.
    std::string asString(std::string def = {}) const;
    // The same text seen in place, without a copy ("" for other kinds); valid
    // while this value lives unchanged.
    std::string_view asStringView() const;
    // Display text of a scalar: "3", "2.5", "true", the string itself; "" for
    // absent; a short dump for containers.
    std::string toString() const;

    // Truthiness as the game's scripts used it: only absent and false are false.
    bool truthy() const { return !isAbsent() && !(isBool() && raw_[0] == 0); }

    // Lists. Reads out of range yield absent.
    std::size_t size() const;  // elements of a list, entries of a record, 0 otherwise
    bool empty() const { return size() == 0; }
    Value at(std::size_t index) const;
    void push(Value item);
    void insert(std::size_t index, Value item);
    void eraseAt(std::size_t index);
    void setAt(std::size_t index, Value item);
    // The reference lives as long as the list does: when this Value is a
    // temporary that solely owns its list (a fresh lookup result), keep the
    // Value in a variable before iterating.
    const ValueList& items() const;  // empty for non-lists
    ValueList* listPtr();            // null for non-lists

    // Records. Reads of missing keys (or on non-records) yield absent.
    Value get(std::string_view key) const;
    Value operator[](std::string_view key) const { return get(key); }
    Value operator[](std::size_t index) const { return at(index); }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Setting absent removes the key. Setting on a non-record does nothing.
    void set(std::string_view key, Value value);
    // The value under `key` in place, or null (missing key, not a record).
    // Valid while the record holds the key and is not grown.
    const Value* find(std::string_view key) const;
    bool erase(std::string_view key);
    std::vector<std::string> keys() const;
    const Record& entries() const;  // empty for non-records
    Record* recordPtr();            // null for non-records

    std::int64_t getInt(std::string_view key, std::int64_t def = 0) const {
        const Value* v = find(key);
        return v ? v->asInt(def) : def;
    }
    double getDouble(std::string_view key, double def = 0.0) const {
        const Value* v = find(key);
        return v ? v->asDouble(def) : def;
    }
    bool getBool(std::string_view key, bool def = false) const {
        const Value* v = find(key);
        return v ? v->asBool(def) : def;
    }
    std::string getString(std::string_view key, std::string def = {}) const {
        const Value* v = find(key);
        return v ? v->asString(std::move(def)) : def;
    }

    // Handles.
    template <typename T>
    std::shared_ptr<T> asHandle() const {
        const HandleBox* box = handleBox();
        if (!box || box->type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(box->object);
    }
    // Calls a callback value; absent when this is not a callback.
    Value call(const Value& args = {}) const;
    bool isCallback() const;

    // Copies: one level (children shared) or the whole tree. Scalars and
    // handles copy as themselves.
    Value clone() const;
    Value deepCopy() const;

    // Deep equality (numbers by value across int and double, handles by
    // identity). sameAs compares identity of lists and records.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }
    bool sameAs(const Value& other) const;

    struct DumpOptions {
        // Values of keys for which this returns true print as "***".
        std::function<bool(std::string_view key)> mask;
        // Nested depth after which containers print as "{...}".
        int maxDepth = 16;
        // Indentation per level; 0 prints on one line.
        int indent = 2;
    };
    // Readable text of the whole value; survives cycles ("<cycle>").
    std::string dump() const;
    std::string dump(const DumpOptions& options) const;

private:
    // Layout of raw_: bytes 0-7 the scalar or the node pointer, or bytes 0-13
    // text held in place with its length in byte 14; byte 15 the kind, with
    // kOnHeap set when the value holds a reference on a node.
    static constexpr std::size_t kInlineText = 14;
    static constexpr std::size_t kTextSize = 14;
    static constexpr std::size_t kTag = 15;
    static constexpr unsigned char kKindMask = 0x0F;
    static constexpr unsigned char kOnHeap = 0x80;

    static Value handle(HandleBox box);

    // A whole value is written with one 16-byte store and copied with one
    // 16-byte load: a value copied right after it was made (a builder's
    // result, a decoded field) is then read straight from the store still
    // under way, where a mix of smaller stores would make the processor
    // wait for them to reach the cache. `lo` is bytes 0-7, `hi` bytes 8-15.
    static constexpr std::uint64_t tagWord(Kind k, bool heap = false) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(k) | (heap ? kOnHeap : 0)) << 56;
    }
    void store(std::uint64_t lo, std::uint64_t hi) noexcept {
#if defined(__SSE2__)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(raw_),
                         _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo)));
#else
        std::memcpy(raw_, &lo, sizeof lo);
        std::memcpy(raw_ + 8, &hi, sizeof hi);
#endif
    }
    void copyFrom(const Value& other) noexcept {
#if defined(__SSE2__)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(raw_),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(other.raw_)));
#else
        std::memcpy(raw_, other.raw_, sizeof raw_);
#endif
    }
    bool onHeap() const { return (raw_[kTag] & kOnHeap) != 0; }
    detail::Node* node() const {
        detail::Node* n;
        std::memcpy(&n, raw_, sizeof n);
        return n;
    }
    void setNode(detail::Node* n, Kind k) { store(reinterpret_cast<std::uintptr_t>(n), tagWord(k, true)); }
    template <typename W>
    W word() const {
        W w;
        std::memcpy(&w, raw_, sizeof w);
        return w;
    }
    void setText(Kind k, std::string_view text);
    std::int64_t intOfOther(std::int64_t def) const;
    void retain() const;
    void release();
    const HandleBox* handleBox() const;
    void dumpInto(std::string& out, const DumpOptions& options, int depth,
                  std::vector<const void*>& stack) const;
    static bool equal(const Value& a, const Value& b, std::vector<std::pair<const void*, const void*>>& seen);

    alignas(8) unsigned char raw_[16];
};

static_assert(sizeof(Value) == 16);
// The tag is the top byte of the second word.
static_assert(std::endian::native == std::endian::little);

// Text of a double in the shortest form that reads back exactly ("0.1",
// "2.5", "3" for 3.0, "1e+21").
std::string formatDouble(double d);

// `text` in double quotes, with quotes, backslashes, line breaks, tabs and
// other control bytes escaped, so it reads as one line in a log or a dump.
std::string quoteText(std::string_view text);

namespace detail {

// The shared part of a value held on the heap. The count is the number of
// Values that hold the node.
struct Node {
    std::atomic<std::uint32_t> refs{1};
};

struct TextNode : Node {
    std::size_t size = 0;
    const char* data() const { return reinterpret_cast<const char*>(this + 1); }
};

struct ListNode : Node {
    ValueList items;
};

struct RecordNode : Node {
    Record record;
};

struct HandleNode : Node {
    HandleBox box;
};

}  // namespace detail

inline const Value* Value::find(std::string_view key) const {
    if (kind() != Kind::Record) {
        return nullptr;
    }
    return static_cast<const detail::RecordNode*>(node())->record.find(key);
}

inline const ValueList& Value::items() const {
    static const ValueList none;
    return kind() == Kind::List ? static_cast<const detail::ListNode*>(node())->items : none;
}

inline const Record& Value::entries() const {
    static const Record none;
    return kind() == Kind::Record ? static_cast<const detail::RecordNode*>(node())->record : none;
}

inline std::string_view Value::asStringView() const {
    const Kind k = kind();
    if (k != Kind::String && k != Kind::Bytes) {
        return {};
    }
    if (onHeap()) {
        const auto* t = static_cast<const detail::TextNode*>(node());
        return {t->data(), t->size};
    }
    return {reinterpret_cast<const char*>(raw_), raw_[kTextSize]};
}

inline void Value::retain() const { node()->refs.fetch_add(1, std::memory_order_relaxed); }

namespace detail {
// Keys are short: a loop costs less than a call to memcmp, and keys of one
// record mostly differ in their length or their first letter.
inline bool sameText(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}
}  // namespace detail

inline std::size_t Record::indexOf(std::string_view key) const {
    if (!slots_.empty()) {
        return indexOfHashed(key);
    }
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& k = entries_[i].first;
        if (k.size() == key.size() && detail::sameText(k.data(), key.data(), key.size())) {
            return i;
        }
    }
    return n;
}

inline bool Record::has(std::string_view key) const { return indexOf(key) != entries_.size(); }

inline const Value* Record::find(std::string_view key) const {
    const std::size_t i = indexOf(key);
    return i == entries_.size() ? nullptr : &entries_[i].second;
}

inline Value* Record::find(std::string_view key) {
    const std::size_t i = indexOf(key);
    return i == entries_.size() ? nullptr : &entries_[i].second;
}

inline void Record::append(std::string_view key, Value value) {
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(std::move(value)));
    if (!slots_.empty() || entries_.size() > kLinearLimit) {
        indexLast();
    }
}

inline Value Value::get(std::string_view key) const {
    if (const Value* v = find(key)) {
        return *v;
    }
    return {};
}

inline std::size_t Record::size() const { return entries_.size(); }
inline bool Record::empty() const { return entries_.empty(); }
inline Record::Entries::const_iterator Record::begin() const { return entries_.begin(); }
inline Record::Entries::const_iterator Record::end() const { return entries_.end(); }

}  // namespace core
