// line_art --lines dict_line.csv --out DIR
//
// Draws the pictures of the pay lines for the win-line display and packs
// them as the two atlases the display reads: DIR/linse_35.{plist,png} for
// machines of three rows (every line whose cells lie in rows 0..2) and
// DIR/linse_45.{plist,png} for machines of four rows (every line).
//
// Each picture is made for the line area over the reels: it is as wide as the
// area, and the display centres it at half the area's width and at the
// line's line_y_offset percent of its height, flipped vertically when
// is_flip_y is 1. So the picture is drawn around that point, mirrored when
// the display will flip it, with its corners over the centres of its cells:
// reel c (0..4) at half the width + (c - 2) x the reel spacing, row r at the
// reel's height split in equal rows, centred on the area. From the area's
// left edge to the first cell and from the last cell to the right edge the
// line runs level. Frames are trimmed to the rows they draw; their source
// size is the whole picture, so a sprite of a frame still measures it.
//
// The geometry defaults are the line layout's ("line/SlotsLineLayer":
// 750 x 450) and the reels' (147 apart, 428 high); flags change them:
//   --area-width W --area-height H --reel-step S --reel-height R
#include "engine/platform/CsvTable.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kReels = 5;
// Half widths of the drawn line: its dark edge, its colour and its bright
// middle.
constexpr double kEdge = 7.0;
constexpr double kCore = 4.5;
constexpr double kMiddle = 1.6;
// Room left at both ends of the area for the rounded caps.
constexpr double kEndMargin = kEdge + 1;

struct Geometry {
    double areaWidth = 750;
    double areaHeight = 450;
    double reelStep = 147;
    double reelHeight = 428;
};

struct Line {
    std::int64_t id = 0;
    std::string frame;
    std::array<int, kReels> rows{};
    double yOffset = 0;  // percent of the area's height
    bool flipY = false;
};

struct Point {
    double x, y;  // picture pixels, y down
};

struct Frame {
    std::string name;
    int width = 0;
    int sourceHeight = 0;
    int top = 0;     // first drawn row of the source
    int height = 0;  // drawn rows
    std::vector<std::uint8_t> rgba;  // width x height
};

struct Rgb {
    double r, g, b;
};

// A bright colour of its own for each line, so crossing lines tell apart.
Rgb lineColour(std::int64_t id) {
    const double h = std::fmod(static_cast<double>(id) * 137.508, 360.0) / 60.0;
    const double x = 1 - std::fabs(std::fmod(h, 2.0) - 1);
    Rgb c{0, 0, 0};
    switch (static_cast<int>(h)) {
    case 0: c = {1, x, 0}; break;
    case 1: c = {x, 1, 0}; break;
    case 2: c = {0, 1, x}; break;
    case 3: c = {0, x, 1}; break;
    case 4: c = {x, 0, 1}; break;
    default: c = {1, 0, x}; break;
    }
    // Lifted towards white a little, so no line is too dark over the reels.
    return {0.25 + 0.75 * c.r, 0.25 + 0.75 * c.g, 0.25 + 0.75 * c.b};
}

double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Coverage of a band of half width `w` at distance `d`, smoothed over a pixel.
double cover(double d, double w) { return std::clamp(w + 0.5 - d, 0.0, 1.0); }

Frame drawLine(const Line& line, int rows, const Geometry& g) {
    const double centre = g.areaHeight * line.yOffset / 100.0;  // y up, in the area
    std::array<double, kReels> ys{};
    double reach = 0;
    for (int c = 0; c < kReels; ++c) {
        double y = g.areaHeight / 2 + (line.rows[c] + 0.5 - rows / 2.0) * g.reelHeight / rows;
        if (line.flipY) y = 2 * centre - y;
        ys[c] = y;
        reach = std::max(reach, std::fabs(y - centre));
    }
    Frame f;
    f.name = line.frame;
    f.width = static_cast<int>(std::lround(g.areaWidth));
    f.sourceHeight = 2 * static_cast<int>(std::ceil(reach + kEdge + 1));
    auto toPicture = [&](double x, double yUp) { return Point{x, f.sourceHeight / 2.0 - (yUp - centre)}; };
    std::vector<Point> path;
    path.push_back(toPicture(kEndMargin, ys[0]));
    for (int c = 0; c < kReels; ++c) path.push_back(toPicture(g.areaWidth / 2 + (c - 2) * g.reelStep, ys[c]));
    path.push_back(toPicture(g.areaWidth - kEndMargin, ys[kReels - 1]));

    double minY = path[0].y, maxY = path[0].y;
    for (const Point& p : path) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    f.top = std::max(0, static_cast<int>(std::floor(minY - kEdge - 1)));
    const int bottom = std::min(f.sourceHeight, static_cast<int>(std::ceil(maxY + kEdge + 1)));
    f.height = bottom - f.top;

    // Distance of every pixel to the path, worked per segment inside its box.
    std::vector<double> dist(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height), 1e9);
    for (std::size_t s = 0; s + 1 < path.size(); ++s) {
        const Point a = path[s], b = path[s + 1];
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - kEdge - 1)));
        const int x1 = std::min(f.width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + kEdge + 1)));
        const int y0 = std::max(f.top, static_cast<int>(std::floor(std::min(a.y, b.y) - kEdge - 1)));
        const int y1 = std::min(bottom - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + kEdge + 1)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                double& d = dist[static_cast<std::size_t>(y - f.top) * static_cast<std::size_t>(f.width) +
                                 static_cast<std::size_t>(x)];
                d = std::min(d, segmentDistance({x + 0.5, y + 0.5}, a, b));
            }
        }
    }

    const Rgb colour = lineColour(line.id);
    const Rgb edge{colour.r * 0.35, colour.g * 0.35, colour.b * 0.35};
    f.rgba.assign(dist.size() * 4, 0);
    for (std::size_t i = 0; i < dist.size(); ++i) {
        const double d = dist[i];
        const double alpha = cover(d, kEdge);
        if (alpha <= 0) continue;
        const double core = cover(d, kCore);
        const double middle = cover(d, kMiddle);
        Rgb c{edge.r + (colour.r - edge.r) * core, edge.g + (colour.g - edge.g) * core,
              edge.b + (colour.b - edge.b) * core};
        c = {c.r + (1 - c.r) * middle * 0.7, c.g + (1 - c.g) * middle * 0.7, c.b + (1 - c.b) * middle * 0.7};
        f.rgba[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(c.r * 255));
        f.rgba[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
        f.rgba[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
        f.rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
    return f;
}

bool readLines(const std::string& path, std::vector<Line>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    engine::CsvTable table;
    if (auto parsed = table.parse(text.str(), path); !parsed.ok) {
        error = parsed.error;
        return false;
    }
    const core::Value rows = table.allRows();
    for (const core::Value& row : rows.items()) {
        Line line;
        line.id = row.getInt("line_id");
        line.frame = row.getString("line_res");
        line.yOffset = static_cast<double>(row.getInt("line_y_offset"));
        line.flipY = row.getInt("is_flip_y") == 1;
        const core::Value coords = row.get("coordinate");
        bool seen[kReels] = {false, false, false, false, false};
        for (const core::Value& c : coords.items()) {
            const std::int64_t col = c.at(0).asInt(-1);
            const std::int64_t r = c.at(1).asInt(-1);
            if (col < 0 || col >= kReels || r < 0 || r > 7 || seen[col]) {
                error = path + ": line " + std::to_string(line.id) + " has a bad coordinate";
                return false;
            }
            seen[col] = true;
            line.rows[static_cast<std::size_t>(col)] = static_cast<int>(r);
        }
        if (coords.size() != kReels || line.frame.empty()) {
            error = path + ": line " + std::to_string(line.id) + " needs five coordinates and a picture name";
            return false;
        }
        out.push_back(line);
    }
    return true;
}

// Writes `file` whole or not at all.
bool writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

bool writeAtlas(const std::filesystem::path& dir, const std::string& name, const std::vector<Frame>& frames,
                std::string& error) {
    // Frames go down in columns no taller than a texture may safely be.
    constexpr int kGap = 2;
    constexpr int kMaxHeight = 4096;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int width = 1, height = 1, x = 0, y = 0, columnWidth = 0;
    for (const Frame& f : frames) {
        if (y > 0 && y + f.height > kMaxHeight) {
            x += columnWidth + kGap;
            y = 0;
            columnWidth = 0;
        }
        places.push_back({x, y});
        columnWidth = std::max(columnWidth, f.width);
        width = std::max(width, x + f.width);
        height = std::max(height, y + f.height);
        y += f.height + kGap;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    SDL_memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(height));
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const Place at = places[i];
        auto* base = static_cast<std::uint8_t*>(surface->pixels);
        for (int row = 0; row < f.height; ++row) {
            std::copy_n(f.rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(f.width) * 4,
                        static_cast<std::size_t>(f.width) * 4,
                        base + static_cast<std::size_t>(at.y + row) * static_cast<std::size_t>(surface->pitch) +
                            static_cast<std::size_t>(at.x) * 4);
        }
        // From the source's centre to the drawn part's centre, y up.
        const double offsetY = f.sourceHeight / 2.0 - (f.top + f.height / 2.0);
        char offset[64];
        std::snprintf(offset, sizeof offset, "{0,%g}", offsetY);
        plist << "<key>" << f.name << "</key>\n<dict>\n"
              << "<key>frame</key><string>{{" << at.x << "," << at.y << "},{" << f.width << "," << f.height
              << "}}</string>\n"
              << "<key>offset</key><string>" << offset << "</string>\n"
              << "<key>rotated</key><false/>\n"
              << "<key>sourceSize</key><string>{" << f.width << "," << f.sourceHeight << "}</string>\n"
              << "</dict>\n";
    }
    plist << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
          << "<key>size</key><string>{" << width << "," << height << "}</string>\n"
          << "<key>textureFileName</key><string>" << name << ".png</string>\n</dict>\n</dict>\n</plist>\n";

    const std::filesystem::path png = dir / (name + ".png");
    std::filesystem::path temp = png;
    temp += ".part";
    const bool saved = IMG_SavePNG(surface, temp.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (!saved) {
        error = png.string() + ": " + IMG_GetError();
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, png, ec);
    if (ec || !writeText(dir / (name + ".plist"), plist.str())) {
        error = (dir / name).string() + ": cannot be written";
        return false;
    }
    return true;
}

bool parsePositive(const char* text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v > 0) || v > 10000) return false;
    out = v;
    return true;
}

void usage() {
    std::fprintf(stderr, "usage: line_art --lines dict_line.csv --out DIR [--area-width W] [--area-height H]\n"
                         "                [--reel-step S] [--reel-height R]\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string linesPath, outDir;
    Geometry g;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        double* number = arg == "--area-width"    ? &g.areaWidth
                         : arg == "--area-height" ? &g.areaHeight
                         : arg == "--reel-step"   ? &g.reelStep
                         : arg == "--reel-height" ? &g.reelHeight
                                                  : nullptr;
        if (arg == "--lines" && hasValue) {
            linesPath = argv[++i];
        } else if (arg == "--out" && hasValue) {
            outDir = argv[++i];
        } else if (number && hasValue && parsePositive(argv[i + 1], *number)) {
            ++i;
        } else {
            usage();
            return 2;
        }
    }
    if (linesPath.empty() || outDir.empty()) {
        usage();
        return 2;
    }
    std::vector<Line> lines;
    std::string error;
    if (!readLines(linesPath, lines, error)) {
        std::fprintf(stderr, "line_art: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    struct AtlasKind {
        const char* name;
        int rows;
    };
    for (const AtlasKind& kind : {AtlasKind{"linse_35", 3}, AtlasKind{"linse_45", 4}}) {
        std::vector<Frame> frames;
        for (const Line& line : lines) {
            if (*std::max_element(line.rows.begin(), line.rows.end()) < kind.rows)
                frames.push_back(drawLine(line, kind.rows, g));
        }
        if (!writeAtlas(outDir, kind.name, frames, error)) {
            std::fprintf(stderr, "line_art: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
