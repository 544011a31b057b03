// KMahjongg's layout files.
#include <cctype>
#include <vector>

#include "boards/layout_readers.h"
#include "text/texts.h"

namespace kobanu {

namespace {

// Lines are split on '\n' with trailing CR, spaces and tabs stripped. A final newline adds no
// empty line, because the loop stops at the end; "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(at, end - at);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// "w32" and the like: the letter, then a whole number of at most four digits.
bool SizeLine(std::string_view line, char letter, int& value) {
    // The size limits allow one to four digits, so values run from 0 to 9999; "w" alone and
    // "w12345" are refused.
    if (line.size() < 2 || line.size() > 5 || line[0] != letter) return false;
    value = 0;
    for (char c : line.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::string Where(int level, int row) {
    // Level and row are shown counting from one.
    return Say(Text::LayoutLevelRow, {std::to_string(level + 1), std::to_string(row + 1)});
}

// The header: the version line, and in version 1.1 the size lines after it
// (width and height in quarter tiles, depth in levels); next is left at the
// first line of the grids.
bool ReadSize(const std::vector<std::string_view>& lines, std::size_t& next, int& width, int& height, int& depth,
              std::string& error) {
    // The caller ensures lines is not empty. In v1.1 the size lines may come in any order; a
    // repeated line overwrites the earlier value, and the first line that is not a size line ends
    // the header. v1.0 keeps the defaults, and next stays at 1.
    if (lines[0] == "kmahjongg-layout-v1.1") {
        bool haveW = false, haveH = false, haveD = false;
        for (; next < lines.size(); ++next) {
            int v;
            if (SizeLine(lines[next], 'w', v)) {
                width = v;
                haveW = true;
            } else if (SizeLine(lines[next], 'h', v)) {
                height = v;
                haveH = true;
            } else if (SizeLine(lines[next], 'd', v)) {
                depth = v;
                haveD = true;
            } else {
                break;
            }
        }
        if (!haveW || !haveH || !haveD) {
            error = Say(Text::LayoutSizeLinesMissing);
            return false;
        }
    } else if (lines[0] != "kmahjongg-layout-v1.0") {
        error = Say(Text::LayoutFirstLineUnknown);
        return false;
    }
    // A 2×2 area of quarter cells is the smallest that holds one tile.
    if (width < 2 || height < 2 || depth < 1 || width > MaxLayoutXY + 1 || height > MaxLayoutXY + 1 ||
        depth > MaxLayoutZ + 1) {
        error = Say(Text::LayoutSizeOutOfRange, {std::to_string(width), std::to_string(height), std::to_string(depth)});
        return false;
    }
    return true;
}

} // namespace

bool ReadKmahjonggLayout(std::string_view bytes, const std::string& name, Layout& out, std::string& error) {
    std::vector<std::string_view> lines;
    for (std::string_view line : Lines(bytes))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    if (lines.empty()) {
        error = Say(Text::LayoutFileEmpty);
        return false;
    }
    std::size_t next = 1;
    int width = 32, height = 16, depth = 5;
    if (!ReadSize(lines, next, width, height, depth, error)) return false;
    const std::size_t rows = lines.size() - next;
    // Rows fill the levels in turn, height rows to each; with the defaults that is at most 16 × 5
    // = 80 rows.
    if (rows > std::size_t(height) * std::size_t(depth)) {
        error = Say(Text::LayoutTooManyRows, {std::to_string(depth), std::to_string(height)});
        return false;
    }
    // The grids; a file may stop early, the levels after it empty.
    std::vector<std::string> grid(std::size_t(height * depth), std::string(std::size_t(width), '.'));
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string_view line = lines[next + r];
        // With a height of 16, r = 17 falls on level 1, row 1 (counting from zero).
        const int level = int(r) / height, row = int(r) % height;
        if (line.size() > std::size_t(width)) {
            error = Say(Text::LayoutRowTooLong, {Where(level, row), std::to_string(width)});
            return false;
        }
        for (std::size_t c = 0; c < line.size(); ++c) {
            const char ch = line[c];
            if (ch != '.' && ch != ' ' && (ch < '1' || ch > '4')) {
                error = Say(Text::LayoutUnexpectedCharacter,
                            {Where(level, row), std::to_string(c + 1),
                             std::isprint(static_cast<unsigned char>(ch)) ? std::string(1, ch) : std::string("?")});
                return false;
            }
            // A space is stored as '.', so it is treated exactly like an empty cell.
            grid[r][c] = ch == ' ' ? '.' : ch;
        }
    }
    out.name = name;
    out.places.clear();
    // The scan runs by level, row and column. Each '1' needs a '2' to its right, a '4' below it
    // and a '3' below and to the right. Those cells are cleared once matched, so a corner can
    // belong to only one tile.
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::string& here = grid[std::size_t(z * height + y)];
                if (here[std::size_t(x)] != '1') continue;
                // The edge check comes before below is used, so a '1' in the last column or row
                // never reads past the grid.
                const bool fits = x + 1 < width && y + 1 < height;
                std::string* below = fits ? &grid[std::size_t(z * height + y + 1)] : nullptr;
                if (!fits || here[std::size_t(x + 1)] != '2' || (*below)[std::size_t(x + 1)] != '3' ||
                    (*below)[std::size_t(x)] != '4') {
                    error = Say(Text::LayoutTileWithoutCorners, {Where(z, y), std::to_string(x + 1)});
                    return false;
                }
                here[std::size_t(x)] = here[std::size_t(x + 1)] = '.';
                (*below)[std::size_t(x)] = (*below)[std::size_t(x + 1)] = '.';
                out.places.push_back({x, y, z});
            }
    // Every corner must have been taken by its tile.
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const std::size_t c = grid[r].find_first_not_of('.');
        if (c != std::string::npos) {
            error = Say(Text::LayoutCornerOfNoTile, {Where(int(r) / height, int(r) % height), std::to_string(c + 1)});
            return false;
        }
    }
    // Places are collected in level, row and column order and then passed to SortPlaces.
    SortPlaces(out);
    return true;
}

LayoutFormat GuessLayoutFormat(std::string_view bytes) {
    // The first line that is neither blank nor a comment decides. Any "kmahjongg-layout" prefix
    // counts, even with an unknown version, which ReadSize then refuses. Otherwise "<mahjongg"
    // anywhere in the bytes means a map file.
    for (std::string_view line : Lines(bytes)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.substr(0, 16) == "kmahjongg-layout") return LayoutFormat::Kmahjongg;
        break;
    }
    return bytes.find("<mahjongg") != std::string_view::npos ? LayoutFormat::Map : LayoutFormat::Unknown;
}

} // namespace kobanu
