// libFuzzer target: any bytes as "level.bin", repaired as a start repairs
// it, then ratings and searches driven by the same bytes. Nothing may read
// or write outside the table or walk without end, a repaired table's links
// must follow from its levels, and what is saved must read back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"

using namespace kobanu;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "catalogue_fuzz: %s\n", what);
    std::abort();
}

std::int16_t Get16(const std::string& b, std::size_t at) {
    return std::int16_t(std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Most inputs are short: the file is their bytes repeated up to its size
    // when the first byte asks for it, so that whole tables are reached.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && (std::uint8_t(bytes[0]) & 1) && bytes.size() > 1) {
        std::string full = bytes.substr(1);
        while (full.size() < std::size_t(CatalogueFileSize)) full += full;
        full.resize(CatalogueFileSize);
        bytes = full;
    }
    static auto cat = std::make_unique<DifficultyCatalogue>();
    const bool repaired = cat->ReadCatalogueBytes(bytes);
    if (!cat->LinksConsistent()) Fail("links inconsistent after reading");
    const std::size_t whole = std::min<std::size_t>(bytes.size() / CatalogueRecordSize, CatalogueRecords);
    if (!repaired && whole != std::size_t(CatalogueRecords)) Fail("a short file was not repaired");
    // The levels of whole records are kept as they were.
    for (std::size_t n = 0; n < whole; ++n)
        if (cat->Record(int(n)).Level != Get16(bytes, n * CatalogueRecordSize)) Fail("a level changed");
    if (!repaired && cat->Serialise() != bytes.substr(0, CatalogueFileSize)) Fail("an intact file changed");

    // Ratings and searches, four bytes each, from the input's start.
    for (std::size_t i = 0; i + 4 <= size && i < 64; i += 4) {
        const int game = (data[i] | data[i + 1] << 8) % (CatalogueRecords + 2) - 1;
        const std::int16_t level = std::int16_t(std::int8_t(data[i + 2])) % 7 - 1;
        if (data[i + 3] & 1) {
            cat->RateGame(game, level);
        } else {
            const std::int32_t found = cat->FindGameOfLevel(game, data[i + 3] & 2, level);
            if (found < 0 || found > CatalogueLastGame) Fail("search left the table");
            if (found != 0 && cat->LevelOf(found) != level) Fail("search found another level");
        }
    }
    if (!cat->LinksConsistent()) Fail("links inconsistent after the ratings");
    const std::string saved = cat->Serialise();
    static auto back = std::make_unique<DifficultyCatalogue>();
    if (back->ReadCatalogueBytes(saved) || back->Serialise() != saved) Fail("saved table does not read back");
    return 0;
}
