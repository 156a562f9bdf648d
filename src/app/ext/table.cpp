#include "app/ext/table.h"

#include "app/base/Debug.h"
#include "app/ext/number.h"

#include <algorithm>
#include <vector>

namespace app::table {

namespace {

constexpr std::size_t kMaxEntries = 1001;
constexpr int kMaxDepth = 8;

const void* identity(const core::Value& v) {
    if (v.isList()) {
        return &v.items();
    }
    if (v.isRecord()) {
        return &v.entries();
    }
    return nullptr;
}

bool isContainer(const core::Value& v) {
    return v.isList() || v.isRecord();
}

// Lists and records by identity, everything else by value.
bool same(const core::Value& a, const core::Value& b) {
    if (isContainer(a) || isContainer(b)) {
        return a.sameAs(b);
    }
    return a == b;
}

std::string scalarText(const core::Value& v) {
    if (v.isString()) {
        std::string out = "\"";
        for (char c : v.asString()) {
            if (c == '"' || c == '\\' || c == '\n') {
                out += '\\';
            }
            out += c;
        }
        return out + "\"";
    }
    if (v.isHandle()) {
        return v.isCallback() ? "<function>" : "<handle>";
    }
    if (v.isBytes()) {
        std::string out = "<";
        out += std::to_string(v.asString().size());
        out += " bytes>";
        return out;
    }
    return number::toText(v);
}

// Calls fn(value, key) for every entry, stopping when it returns false.
template <typename Fn> void forEntries(const core::Value& container, Fn&& fn) {
    if (container.isList()) {
        const auto& items = container.items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!fn(items[i], core::Value(i))) {
                return;
            }
        }
    } else if (container.isRecord()) {
        for (const auto& [k, v] : container.entries()) {
            if (!fn(v, core::Value(k))) {
                return;
            }
        }
    }
}

class Dumper {
public:
    std::string out;

    void record(const core::Value& v, int depth) {
        // depth 1 is the outermost record; its entries are indented 2.
        std::string pad(static_cast<std::size_t>(1) << depth, ' ');
        printed_.push_back(identity(v));
        out += "{\n";
        std::size_t count = 0;
        bool more = false;
        forEntries(v, [&](const core::Value& item, const core::Value& key) {
            if (count == kMaxEntries) {
                more = true;
                return false;
            }
            ++count;
            std::string keyText = key.isString() ? key.asString() : std::to_string(key.asInt());
            out += pad + keyText + " = ";
            if (key.isString() && Debug::isSecretKey(keyText)) {
                out += "\"***\",\n";
            } else if (isContainer(item)) {
                if (std::find(printed_.begin(), printed_.end(), identity(item)) != printed_.end()) {
                    out += "<self>,\n";
                } else if (depth >= kMaxDepth) {
                    out += "{...},\n";
                } else {
                    record(item, depth + 1);
                    out += pad + "},\n";
                }
            } else {
                out += scalarText(item) + ",\n";
            }
            return true;
        });
        if (more) {
            out += pad + "...\n";
        }
    }

private:
    std::vector<const void*> printed_;
};

} // namespace

std::string tostring(const core::Value& value) {
    if (!isContainer(value)) {
        return value.isAbsent() ? "nil" : scalarText(value);
    }
    Dumper d;
    d.record(value, 1);
    d.out += "}";
    return d.out;
}

core::Value clone(const core::Value& value, bool) {
    return value.deepCopy();
}

core::Value merge(const core::Value& t, const core::Value& u) {
    core::Value out = clone(t);
    for (const auto& [k, v] : u.entries()) {
        out.set(k, v);
    }
    return out;
}

core::Value keys(const core::Value& value) {
    core::Value out = core::Value::list();
    forEntries(value, [&](const core::Value&, const core::Value& key) {
        out.push(key);
        return true;
    });
    return out;
}

core::Value values(const core::Value& value) {
    core::Value out = core::Value::list();
    forEntries(value, [&](const core::Value& item, const core::Value&) {
        out.push(item);
        return true;
    });
    return out;
}

core::Value unique(const core::Value& list) {
    core::Value out = core::Value::list();
    for (const auto& item : list.items()) {
        bool seen = std::any_of(out.items().begin(), out.items().end(),
                                [&](const core::Value& v) { return same(v, item); });
        if (!seen) {
            out.push(item);
        }
    }
    return out;
}

core::Value last(const core::Value& list) {
    return list.empty() ? core::Value() : list.at(list.size() - 1);
}

core::Value append(core::Value list, const core::Value& more) {
    // Copy first: appending a list to itself must not read what it writes.
    core::ValueList extra = more.items();
    for (auto& item : extra) {
        list.push(std::move(item));
    }
    return list;
}

core::Value indexOf(const core::Value& container, const core::Value& value) {
    core::Value found;
    const bool predicate = value.isCallback();
    forEntries(container, [&](const core::Value& item, const core::Value& key) {
        bool hit = false;
        if (predicate) {
            try {
                hit = value.call(item).truthy();
            } catch (const std::exception& e) {
                Debug::logError("table.indexOf: test failed: %s", e.what());
            }
        } else {
            hit = same(item, value);
        }
        if (hit) {
            found = key;
            return false;
        }
        return true;
    });
    return found;
}

bool includes(const core::Value& container, const core::Value& value) {
    return !indexOf(container, value).isAbsent();
}

core::Value removeValue(core::Value list, const core::Value& value) {
    core::Value key = indexOf(list, value);
    if (key.isInt()) {
        list.eraseAt(static_cast<std::size_t>(key.asInt()));
    }
    return list;
}

void each(const core::Value& container, const Visitor& fn) {
    forEntries(container, [&](const core::Value& item, const core::Value& key) {
        fn(item, key);
        return true;
    });
}

std::optional<std::pair<core::Value, core::Value>> find(const core::Value& container, const Predicate& fn) {
    std::optional<std::pair<core::Value, core::Value>> found;
    forEntries(container, [&](const core::Value& item, const core::Value& key) {
        if (fn(item)) {
            found.emplace(item, key);
            return false;
        }
        return true;
    });
    return found;
}

core::Value filter(const core::Value& container, const Predicate& fn) {
    core::Value out = core::Value::list();
    forEntries(container, [&](const core::Value& item, const core::Value&) {
        if (fn(item)) {
            out.push(item);
        }
        return true;
    });
    return out;
}

core::Value map(const core::Value& container, const Mapper& fn) {
    core::Value out = core::Value::list();
    forEntries(container, [&](const core::Value& item, const core::Value& key) {
        out.push(fn(item, key));
        return true;
    });
    return out;
}

core::Value groupBy(const core::Value& container, const KeyOf& fn) {
    core::Value out = core::Value::record();
    forEntries(container, [&](const core::Value& item, const core::Value&) {
        std::string key = number::toText(fn(item));
        core::Value group = out.get(key);
        if (!group.isList()) {
            group = core::Value::list();
            out.set(key, group);
        }
        group.push(item);
        return true;
    });
    return out;
}

} // namespace app::table
