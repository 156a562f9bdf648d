#include "engine/platform/AssetManifest.h"

#include "core/Value.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/Json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <unordered_set>

namespace engine {

const AssetManifest::Asset* AssetManifest::find(std::string_view path) const {
    for (const Asset& a : assets) {
        if (a.path == path) {
            return &a;
        }
    }
    return nullptr;
}

namespace {

bool optionalText(const core::Value& root, const char* key, std::string& out, std::string& error) {
    core::Value v = root.get(key);
    if (v.isAbsent()) {
        return true;
    }
    if (!v.isString()) {
        error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = v.asString();
    return true;
}

bool isMd5(std::string& s) {
    if (s.size() != 32) {
        return false;
    }
    for (char& c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

}  // namespace

AssetManifestParse AssetManifest::parse(std::string_view json) {
    AssetManifestParse result;
    auto parsed = Json::parse(json);
    if (!parsed.ok) {
        result.error = "not JSON: " + parsed.error;
        return result;
    }
    const core::Value& root = parsed.value;
    if (!root.isRecord()) {
        result.error = "not a JSON object";
        return result;
    }
    AssetManifest m;
    core::Value version = root.get("version");
    if (!version.isString() || version.asString().empty()) {
        result.error = "no \"version\" text";
        return result;
    }
    m.version = version.asString();
    if (!optionalText(root, "packageUrl", m.packageUrl, result.error) ||
        !optionalText(root, "remoteManifestUrl", m.remoteManifestUrl, result.error) ||
        !optionalText(root, "remoteVersionUrl", m.remoteVersionUrl, result.error) ||
        !optionalText(root, "minAppVersion", m.minAppVersion, result.error)) {
        return result;
    }
    core::Value assets = root.get("assets");
    if (!assets.isAbsent() && !assets.isRecord()) {
        result.error = "\"assets\" is not an object";
        return result;
    }
    std::unordered_set<std::string> seen;
    for (const auto& [name, entry] : assets.entries()) {
        auto path = fileops::confinedPath(name);
        if (!path) {
            result.error = "asset path \"" + name + "\" leaves the storage folder";
            return result;
        }
        std::string clean = path->generic_string();
        if (clean == kManifestName || clean.rfind(".update-", 0) == 0) {
            result.error = "asset path \"" + name + "\" is reserved";
            return result;
        }
        if (!seen.insert(clean).second) {
            result.error = "asset path \"" + name + "\" is listed twice";
            return result;
        }
        if (!entry.isRecord()) {
            result.error = "asset \"" + name + "\" is not an object";
            return result;
        }
        Asset a;
        a.path = clean;
        a.md5 = entry.getString("md5");
        if (!entry.get("md5").isString() || !isMd5(a.md5)) {
            result.error = "asset \"" + name + "\" has no valid md5";
            return result;
        }
        core::Value size = entry.get("size");
        if (!size.isAbsent()) {
            if (!size.isInt() || size.asInt() < 0) {
                result.error = "asset \"" + name + "\" has a bad size";
                return result;
            }
            a.size = static_cast<std::uint64_t>(size.asInt());
        }
        core::Value compressed = entry.get("compressed");
        if (!compressed.isAbsent() && !compressed.isBool()) {
            result.error = "asset \"" + name + "\": \"compressed\" is not true or false";
            return result;
        }
        a.compressed = compressed.asBool(false);
        m.assets.push_back(std::move(a));
    }
    result.manifest = std::move(m);
    return result;
}

int AssetManifest::compareVersions(std::string_view a, std::string_view b) {
    auto next = [](std::string_view& s) {
        std::size_t dot = s.find('.');
        std::string_view part = s.substr(0, dot);
        s = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
        return part;
    };
    while (!a.empty() || !b.empty()) {
        std::string_view pa = next(a);
        std::string_view pb = next(b);
        unsigned long long na = 0;
        unsigned long long nb = 0;
        auto ra = std::from_chars(pa.data(), pa.data() + pa.size(), na);
        auto rb = std::from_chars(pb.data(), pb.data() + pb.size(), nb);
        bool numA = pa.empty() || (ra.ec == std::errc() && ra.ptr == pa.data() + pa.size());
        bool numB = pb.empty() || (rb.ec == std::errc() && rb.ptr == pb.data() + pb.size());
        if (numA && numB) {
            if (na != nb) {
                return na < nb ? -1 : 1;
            }
        } else if (int c = pa.compare(pb); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

std::string AssetManifest::assetUrl(std::string_view packageUrl, std::string_view path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string url(packageUrl);
    if (url.empty() || url.back() != '/') {
        url += '/';
    }
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

namespace {

// The file name at the end of an address (query and fragment left out).
std::string lastComponent(const std::string& url) {
    auto query = url.find_first_of("?#");
    std::string path = url.substr(0, query);
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void AssetManifest::rebase(std::string_view base) {
    std::string root(base);
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    packageUrl = root;
    for (std::string* url : {&remoteManifestUrl, &remoteVersionUrl}) {
        if (!url->empty()) {
            *url = root + lastComponent(*url);
        }
    }
}

}  // namespace engine
