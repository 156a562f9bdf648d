#include "engine/platform/Json.h"

#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

using ojson = nlohmann::ordered_json;

// Builds Values straight from the parser's events: no intermediate tree, and
// the depth is checked before each container opens.
class ValueBuilder {
public:
    using number_integer_t = ojson::number_integer_t;
    using number_unsigned_t = ojson::number_unsigned_t;
    using number_float_t = ojson::number_float_t;
    using string_t = ojson::string_t;
    using binary_t = ojson::binary_t;

    bool null() { return put(core::Value()); }
    bool boolean(bool b) { return put(core::Value(b)); }
    bool number_integer(number_integer_t i) { return put(core::Value(static_cast<std::int64_t>(i))); }
    bool number_unsigned(number_unsigned_t u) {
        if (u > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return put(core::Value(static_cast<double>(u)));
        }
        return put(core::Value(static_cast<std::int64_t>(u)));
    }
    bool number_float(number_float_t d, const string_t&) { return put(core::Value(static_cast<double>(d))); }
    bool string(string_t& s) { return put(core::Value(std::move(s))); }
    bool binary(binary_t& b) { return put(core::Value::bytes(std::string(b.begin(), b.end()))); }
    bool start_object(std::size_t) { return open(core::Value::record()); }
    bool key(string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(core::Value::list()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        (void)position;
        return false;
    }

    core::Value root;
    std::string error;

private:
    struct Frame {
        core::Value container;
        std::string key;  // the key under which the container goes into its parent
    };

    bool put(core::Value v) {
        if (stack_.empty()) {
            root = std::move(v);
            return true;
        }
        core::Value& top = stack_.back().container;
        if (top.isList()) {
            // null inside a list keeps its place; it reads as absent.
            top.push(std::move(v));
        } else {
            top.set(std::move(key_), std::move(v));
        }
        return true;
    }
    bool open(core::Value container) {
        if (static_cast<int>(stack_.size()) >= Json::kMaxDepth) {
            error = "nesting deeper than " + std::to_string(Json::kMaxDepth);
            return false;
        }
        stack_.push_back(Frame{std::move(container), std::move(key_)});
        return true;
    }
    bool close() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        key_ = std::move(frame.key);
        return put(std::move(frame.container));
    }

    std::vector<Frame> stack_;
    std::string key_;
};

ojson toJson(const core::Value& v, int depth, bool& truncated) {
    using K = core::Value::Kind;
    switch (v.kind()) {
    case K::Absent:
    case K::Handle: return nullptr;
    case K::Bool: return v.asBool();
    case K::Int: return v.asInt();
    case K::Double: {
        double d = v.asDouble();
        if (!std::isfinite(d)) {
            return nullptr;
        }
        return d;
    }
    case K::String:
    case K::Bytes: return v.asString();
    case K::List: {
        if (depth >= Json::kMaxDepth) {
            truncated = true;
            return nullptr;
        }
        ojson arr = ojson::array();
        for (const core::Value& item : v.items()) {
            arr.push_back(toJson(item, depth + 1, truncated));
        }
        return arr;
    }
    case K::Record: {
        if (depth >= Json::kMaxDepth) {
            truncated = true;
            return nullptr;
        }
        ojson obj = ojson::object();
        for (const auto& [key, item] : v.entries()) {
            obj[key] = toJson(item, depth + 1, truncated);
        }
        return obj;
    }
    }
    return nullptr;
}

}  // namespace

JsonResult Json::parse(std::string_view text) {
    JsonResult result;
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = ojson::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        builder.error = e.what();
        ok = false;
    }
    if (!ok) {
        result.error = builder.error.empty() ? "invalid JSON" : builder.error;
        return result;
    }
    result.ok = true;
    result.value = std::move(builder.root);
    return result;
}

std::string Json::stringify(const core::Value& value, int indent) {
    bool truncated = false;
    ojson j = toJson(value, 0, truncated);
    if (truncated) {
        core::Log::warning("Json: nesting deeper than " + std::to_string(kMaxDepth) + " written as null");
    }
    return j.dump(indent, ' ', false, ojson::error_handler_t::replace);
}

}  // namespace engine
