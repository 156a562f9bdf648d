#include "app/ext/queue.h"

#include <string>

namespace app::queue {

namespace {
std::int64_t first(const core::Value& q) {
    return q.getInt("first", 0);
}
std::int64_t last(const core::Value& q) {
    return q.getInt("last", -1);
}
std::string key(std::int64_t i) {
    return std::to_string(i);
}
} // namespace

core::Value create() {
    return core::Value::record({{"first", 0}, {"last", -1}});
}

void pushleft(core::Value& q, const core::Value& value) {
    std::int64_t f = first(q) - 1;
    q.set("first", f);
    q.set(key(f), value);
}

void push(core::Value& q, const core::Value& value) {
    std::int64_t l = last(q) + 1;
    q.set("last", l);
    q.set(key(l), value);
}

core::Value pop(core::Value& q) {
    std::int64_t f = first(q);
    if (f > last(q)) {
        return {};
    }
    core::Value v = q.get(key(f));
    q.erase(key(f));
    q.set("first", f + 1);
    return v;
}

core::Value popright(core::Value& q) {
    std::int64_t l = last(q);
    if (first(q) > l) {
        return {};
    }
    core::Value v = q.get(key(l));
    q.erase(key(l));
    q.set("last", l - 1);
    return v;
}

bool empty(const core::Value& q) {
    return first(q) > last(q);
}

core::Value gettop(const core::Value& q) {
    return empty(q) ? core::Value() : q.get(key(first(q)));
}

} // namespace app::queue
