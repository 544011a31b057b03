// GNOME Mahjongg's map files, read with a small XML reader of our own that
// knows what these files use: elements with attributes, comments, the
// declaration, a document type, character references.
#include <cctype>
#include <map>
#include <optional>

#include "boards/layout_readers.h"
#include "text/texts.h"

namespace kobanu {

namespace {

// More tiles than any board could hold: rows and blocks are expanded, so a
// file asking for a block of millions is refused before it costs memory.
constexpr std::size_t MaxMapTiles = 4096;

// One tag as XmlReader hands it out; attrs holds each attribute once, since ReadTag refuses a
// repeated key, and an end tag always comes with attrs empty and selfClosing false.
struct Tag {
    std::string name;
    std::map<std::string, std::string> attrs;
    bool closing = false;    // </name>
    bool selfClosing = false; // <name ... />
};

// Reads tags in order from a view of the bytes it does not own, so the bytes must outlive the
// reader; the first error is kept in error_ and ends the reading.
class XmlReader {
public:
    explicit XmlReader(std::string_view s) : s_(s) {}

    // The next tag, skipping text, comments, declarations and the like.
    // nullopt at the end or on an error (then error() says what).
    std::optional<Tag> Next() {
        for (;;) {
            const std::size_t lt = s_.find('<', at_);
            if (lt == std::string_view::npos) {
                at_ = s_.size();
                return std::nullopt;
            }
            at_ = lt;
            // The longer openings go before the plain "<!", so a comment or CDATA section holding
            // '>' is skipped as a whole rather than cut at its first '>'. Skip also returns true
            // for an opening that never closes, after setting error_ and moving to the end, hence
            // the check below.
            if (Skip("<!--", "-->") || Skip("<?", "?>") || Skip("<![CDATA[", "]]>") || Skip("<!", ">")) {
                if (!error_.empty()) return std::nullopt;
                continue;
            }
            return ReadTag();
        }
    }
    const std::string& error() const { return error_; }
    // The line of the reader's place, for messages.
    int Line() const {
        // Counts the newlines before at_, a pass over the bytes on each call; with at_ just past
        // "a\nb" it gives 2.
        int n = 1;
        for (std::size_t i = 0; i < at_ && i < s_.size(); ++i) n += s_[i] == '\n';
        return n;
    }

private:
    // False and at_ unchanged when the bytes at at_ do not start with open; otherwise at_ moves
    // past the first close after open, so "<!-- a -- b -->" ends after its final "-->".
    bool Skip(std::string_view open, std::string_view close) {
        if (s_.substr(at_, open.size()) != open) return false;
        const std::size_t end = s_.find(close, at_ + open.size());
        if (end == std::string_view::npos) {
            error_ = Say(Text::MapNeverEnds, {std::string(open)});
            at_ = s_.size();
            return true;
        }
        at_ = end + close.size();
        return true;
    }

    static bool NameChar(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ':' || c == '.';
    }
    void Spaces() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    // An empty result, when at_ is not on a name character, is what callers take as a missing
    // name.
    std::string Name() {
        const std::size_t from = at_;
        while (at_ < s_.size() && NameChar(s_[at_])) ++at_;
        return std::string(s_.substr(from, at_ - from));
    }

    std::optional<Tag> Fail(const std::string& what) {
        error_ = what;
        return std::nullopt;
    }

    // Expects at_ on '<'. After the name it loops: '>' ends the tag, "/>" ends a start tag as
    // self-closing, anything else must be key="value" or key='value'. <tile x='1' y="2.5"/> gives
    // x "1", y "2.5", selfClosing.
    std::optional<Tag> ReadTag() {
        Tag tag;
        ++at_; // '<'
        if (at_ < s_.size() && s_[at_] == '/') {
            tag.closing = true;
            ++at_;
        }
        tag.name = Name();
        if (tag.name.empty()) return Fail(Say(Text::MapTagWithoutName));
        for (;;) {
            Spaces();
            if (at_ >= s_.size()) return Fail(Say(Text::MapTagNeverEnds, {tag.name}));
            if (s_[at_] == '>') {
                ++at_;
                return tag;
            }
            // In an end tag "/>" is not taken, so "</a/>" reaches the refusal below.
            if (s_.substr(at_, 2) == "/>" && !tag.closing) {
                at_ += 2;
                tag.selfClosing = true;
                return tag;
            }
            if (tag.closing) return Fail(Say(Text::MapEndTagHoldsMore, {tag.name}));
            const std::string key = Name();
            if (key.empty()) return Fail(Say(Text::MapNotAnAttribute, {tag.name}));
            Spaces();
            if (at_ >= s_.size() || s_[at_] != '=') return Fail(Say(Text::MapAttributeWithoutValue, {key}));
            ++at_;
            Spaces();
            if (at_ >= s_.size() || (s_[at_] != '"' && s_[at_] != '\'')) return Fail(Say(Text::MapValueNotQuoted, {key}));
            const char quote = s_[at_++];
            // The value ends at the next quote of its own kind, so the other quote may stand
            // inside it.
            const std::size_t end = s_.find(quote, at_);
            if (end == std::string_view::npos) return Fail(Say(Text::MapValueNeverEnds, {key}));
            std::string value;
            if (!Unescape(s_.substr(at_, end - at_), value)) return Fail(Say(Text::MapBadReference, {key}));
            at_ = end + 1;
            // emplace keeps the first value and reports false for a key seen before, which is
            // refused.
            if (!tag.attrs.emplace(key, std::move(value)).second) return Fail(Say(Text::MapAttributeTwice, {key}));
        }
    }

    // Appends to out; a reference must reach its ';' within ten bytes of the '&', so "&#x41;"
    // gives 'A' while an unknown name or a longer reference is refused.
    static bool Unescape(std::string_view v, std::string& out) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '<') return false;
            if (v[i] != '&') {
                out += v[i];
                continue;
            }
            const std::size_t semi = v.find(';', i);
            if (semi == std::string_view::npos || semi - i > 10) return false;
            const std::string_view ref = v.substr(i + 1, semi - i - 1);
            if (ref == "amp") out += '&';
            else if (ref == "lt") out += '<';
            else if (ref == "gt") out += '>';
            else if (ref == "quot") out += '"';
            else if (ref == "apos") out += '\'';
            else if (ref.size() >= 2 && ref[0] == '#') {
                // A character reference; only plain ASCII matters in names.
                unsigned long code = 0;
                const bool hex = ref[1] == 'x';
                for (char c : ref.substr(hex ? 2 : 1)) {
                    // For a decimal reference the hex letters pass isxdigit but fail isdigit, so
                    // "&#4a;" is refused.
                    if (!std::isxdigit(static_cast<unsigned char>(c)) || (!hex && !std::isdigit(static_cast<unsigned char>(c))))
                        return false;
                    code = code * (hex ? 16 : 10) + unsigned(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
                    if (code > 0x10FFFF) return false;
                }
                // Code 0 (as in "&#x;", whose digits are empty) and anything from 0x80 up become
                // '?'.
                out += code < 0x80 && code > 0 ? char(code) : '?';
            } else {
                return false;
            }
            i = semi;
        }
        return true;
    }

    std::string_view s_;
    // Next byte to read; s_.size() once the end is reached or an opening never closed.
    std::size_t at_ = 0;
    std::string error_;
};

// A coordinate in tile units, whole or with a half ("7", "7.5", "7.0"), as
// half-tile units.
bool HalfUnits(const std::string& text, int& out) {
    // "7" gives 14, "7.5" and "7.50" give 15, "7.0" gives 14; "7.", ".5", "7.25" and any sign are
    // refused.
    std::size_t i = 0;
    int whole = 0;
    if (text.empty()) return false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        whole = whole * 10 + (text[i] - '0');
        // Checking while the digits are read keeps a long digit string from overflowing int.
        if (whole > MaxLayoutXY) return false;
    }
    if (i == 0) return false;
    int half = 0;
    if (i < text.size()) {
        if (text[i] != '.' || i + 1 >= text.size()) return false;
        const std::string frac = text.substr(i + 1);
        // After a leading '5' only zeros may follow; otherwise every fraction digit must be '0'.
        if (frac.find_first_not_of('0', frac[0] == '5' ? 1 : 0) != std::string::npos) return false;
        half = frac[0] == '5' ? 1 : 0;
    }
    out = whole * 2 + half;
    return out <= MaxLayoutXY;
}

bool WholeNumber(const std::string& text, int limit, int& out) {
    // At most six digits, so out stays within int before the limit is checked; "007" reads as 7.
    if (text.empty() || text.size() > 6) return false;
    out = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = out * 10 + (c - '0');
    }
    return out <= limit;
}

bool Coordinate(const Tag& t, const char* key, int& v) {
    const auto it = t.attrs.find(key);
    return it != t.attrs.end() && HalfUnits(it->second, v);
}

// The places a <tile>, <row>, <column> or <block> spans, corner to corner in
// half-tile units: a tile is one place, a row runs left to right at one y, a
// column top to bottom at one x, a block both.
bool ReadSpan(const Tag& t, int& x0, int& x1, int& y0, int& y1) {
    if (t.name == "tile") {
        if (!Coordinate(t, "x", x0) || !Coordinate(t, "y", y0)) return false;
        x1 = x0;
        y1 = y0;
        return true;
    }
    if (t.name == "row") {
        if (!Coordinate(t, "left", x0) || !Coordinate(t, "right", x1) || !Coordinate(t, "y", y0)) return false;
        y1 = y0;
        return true;
    }
    if (t.name == "column") {
        if (!Coordinate(t, "x", x0) || !Coordinate(t, "top", y0) || !Coordinate(t, "bottom", y1)) return false;
        x1 = x0;
        return true;
    }
    // Any other name is read as a block; ReadMapFile calls this only after checking the name is
    // one of the four.
    return Coordinate(t, "left", x0) && Coordinate(t, "right", x1) && Coordinate(t, "top", y0) &&
           Coordinate(t, "bottom", y1);
}

} // namespace

bool ReadMapFile(std::string_view bytes, std::vector<Layout>& maps, std::string& error) {
    // maps is cleared here and again by fail, so a refused file leaves the caller no maps.
    maps.clear();
    XmlReader xml(bytes);
    // sawRoot stays false for a self-closing <mahjongg/>, so every later tag is outside the root
    // and the end reports no root.
    bool inRoot = false, sawRoot = false;
    std::optional<Layout> map;
    int layer = -1; // the level of the open <layer>, -1 outside one
    // Counted across every map of the file, not per map.
    std::size_t tiles = 0;
    // The line is where the reader stands, just past the offending tag or at the failure point
    // inside it.
    auto fail = [&](const std::string& what) {
        error = Say(Text::MapAtLine, {std::to_string(xml.Line()), what});
        maps.clear();
        return false;
    };
    while (auto tag = xml.Next()) {
        const std::string& n = tag->name;
        if (tag->closing) {
            // End tags count only where they match what is open; a misplaced one of these three
            // names is refused, and end tags of other names are skipped unmatched.
            if (n == "layer" && layer >= 0) layer = -1;
            else if (n == "map" && map && layer < 0) {
                SortPlaces(*map);
                maps.push_back(std::move(*map));
                map.reset();
            } else if (n == "mahjongg" && inRoot && !map) inRoot = false;
            else if (n == "layer" || n == "map" || n == "mahjongg") return fail(Say(Text::MapEndTagOutOfPlace, {n}));
            continue;
        }
        if (n == "mahjongg") {
            // A second root is refused even after the first has closed.
            if (inRoot || sawRoot) return fail(Say(Text::MapSecondRoot));
            inRoot = sawRoot = !tag->selfClosing;
            continue;
        }
        if (!inRoot) return fail(Say(Text::MapOutsideRoot, {n}));
        if (n == "map") {
            if (map) return fail(Say(Text::MapInsideMap));
            Layout l;
            // "name" wins over "_name"; a missing or empty name becomes "map N" with N its place
            // in the file, so the third map is "map 3".
            const auto name = tag->attrs.count("name") ? tag->attrs.find("name") : tag->attrs.find("_name");
            l.name = name != tag->attrs.end() && !name->second.empty() ? name->second
                                                                      : "map " + std::to_string(maps.size() + 1);
            // A self-closing map has no places, so it is stored without sorting.
            if (tag->selfClosing) maps.push_back(std::move(l));
            else map = std::move(l);
            continue;
        }
        if (n == "layer") {
            if (!map || layer >= 0) return fail(Say(Text::MapLayerOutsideMap));
            int z;
            const auto it = tag->attrs.find("z");
            if (it == tag->attrs.end() || !WholeNumber(it->second, MaxLayoutZ, z))
                return fail(Say(Text::MapLayerWithoutLevel, {std::to_string(MaxLayoutZ)}));
            // A self-closing layer holds no tiles, so no layer stays open.
            if (!tag->selfClosing) layer = z;
            continue;
        }
        if (n != "tile" && n != "row" && n != "column" && n != "block") {
            // Inside a layer only the four tile elements may appear; elsewhere in the root other
            // elements are ignored.
            if (layer >= 0) return fail(Say(Text::MapNotATile, {n}));
            continue; // something else of the map's, no tile of it
        }
        if (layer < 0) return fail(Say(Text::MapOutsideLayer, {n}));
        int z = layer;
        // A z of the tile's own replaces the layer's level.
        if (const auto it = tag->attrs.find("z"); it != tag->attrs.end() && !WholeNumber(it->second, MaxLayoutZ, z))
            return fail(Say(Text::MapBadLevel, {n}));
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        const bool ok = ReadSpan(*tag, x0, x1, y0, y1);
        if (!ok) return fail(Say(Text::MapNoCoordinates, {n}));
        // Ends must be in order and an even number of half units apart: row left="1" right="3.5"
        // spans 2..7, five half units, and is refused.
        if (x1 < x0 || y1 < y0 || (x1 - x0) % 2 != 0 || (y1 - y0) % 2 != 0)
            return fail(Say(Text::MapEndsNotWholeTiles, {n}));
        // Block left 0 right 2 top 0 bottom 1 spans x 0..4 and y 0..2 in half units: 3 by 2, 6
        // places, counted before any is added.
        const std::size_t count = std::size_t((x1 - x0) / 2 + 1) * std::size_t((y1 - y0) / 2 + 1);
        if ((tiles += count) > MaxMapTiles) return fail(Say(Text::MapTooManyTiles, {std::to_string(MaxMapTiles)}));
        for (int y = y0; y <= y1; y += 2)
            for (int x = x0; x <= x1; x += 2) map->places.push_back({x, y, z});
    }
    // Next returns nullopt both at the end and on an error; only error() tells them apart.
    if (!xml.error().empty()) return fail(xml.error());
    if (!sawRoot) {
        // No line is given, as the whole file lacks the root; maps is already empty.
        error = Say(Text::MapNoRoot);
        return false;
    }
    // A root, map or layer still open when the bytes run out.
    if (inRoot || map || layer >= 0) return fail(Say(Text::MapEndsInsideElement));
    if (maps.empty()) {
        error = Say(Text::MapNoMap);
        return false;
    }
    return true;
}

} // namespace kobanu
