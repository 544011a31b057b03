// The journal's reader: lines cut from pieces of the file, summed as they
// come.
#include "stats/journal_reader.h"

#include <unistd.h>

#include <cerrno>
#include <deque>
#include <map>

#include "files/regular_file.h"

namespace kobanu {

JournalLineReader::JournalLineReader(EntrySink sink, std::size_t lineLimit)
    : sink_(std::move(sink)), lineLimit_(lineLimit) {}

// A line that is empty, a lone "\r" (a blank line ended by CRLF) or starts with '#' is a comment
// and counts neither as an entry nor as damage; any other line that fails to parse is counted as
// damaged and never reaches the sink.
void JournalLineReader::TakeLine(std::string_view line) {
    if (line.empty() || line == "\r" || line.front() == '#') return;
    JournalEntry e;
    if (ParseJournalLine(line, e))
        sink_(std::move(e));
    else
        ++damaged_;
}

void JournalLineReader::Feed(std::string_view piece) {
    // Each turn consumes one segment up to and including the next line feed. A segment without a
    // line feed is the piece's tail, and it is held or skipped until the next Feed or Finish.
    while (!piece.empty()) {
        const std::size_t nl = piece.find('\n');
        const std::string_view part = piece.substr(0, nl);
        piece.remove_prefix(nl == std::string_view::npos ? piece.size() : nl + 1);
        if (skipping_) {
            // The rest of a line too long to read goes unseen.
        } else if (partial_.size() + part.size() > lineLimit_) {
            // The sum exceeds the limit, so it is at least 1, and part is non-empty whenever
            // partial_ is empty. With a 64 KiB limit, a line that arrives as two 40 KiB pieces
            // trips this check on the second piece.
            skippedComment_ = (partial_.empty() ? part.front() : partial_.front()) == '#';
            skipping_ = true;
            // Releasing the buffer keeps the memory held for one line within the limit.
            partial_.clear();
            partial_.shrink_to_fit();
        } else if (nl == std::string_view::npos) {
            partial_.append(part);
        } else if (partial_.empty()) {
            TakeLine(part); // the usual case: a whole line inside the piece, never copied
        } else {
            partial_.append(part);
            TakeLine(partial_);
            partial_.clear();
        }
        if (nl == std::string_view::npos) break;
        // The overlong line ends at this line feed and counts as damaged once, unless it began
        // with '#'.
        if (skipping_) {
            skipping_ = false;
            if (!skippedComment_) ++damaged_;
        }
    }
}

void JournalLineReader::Finish() {
    // Cut off while it was being written.
    if (!partial_.empty() || skipping_) ++damaged_;
    // Clearing both lets further text be fed; damaged_ keeps its count.
    partial_.clear();
    skipping_ = false;
}

// Reads in 64 KiB pieces and retries reads interrupted by a signal. damagedLines is set on both Ok
// and Unreadable.
JournalRead ReadJournalEntries(const std::string& path, const JournalLineReader::EntrySink& take, int& damagedLines) {
    damagedLines = 0;
    // Only a regular file: a pipe under the journal's name must not hang the window.
    const int fd = OpenRegularFile(path);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? JournalRead::Missing : JournalRead::Unreadable;
    JournalLineReader reader(take);
    std::string buf(std::size_t(1) << 16, '\0');
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        // After a read error the entries already fed stay delivered. Finish is not called, so a
        // partial last line is not counted.
        if (n < 0) {
            ::close(fd);
            damagedLines = reader.DamagedLines();
            return JournalRead::Unreadable;
        }
        if (n == 0) break;
        reader.Feed(std::string_view(buf.data(), std::size_t(n)));
    }
    ::close(fd);
    reader.Finish();
    damagedLines = reader.DamagedLines();
    return JournalRead::Ok;
}

namespace {

// Sums the board's entries and keeps its last few; counts the others'.
struct ContentsBuilder {
    std::string board;
    StatsTally tally;
    std::deque<JournalEntry> recent;
    // A std::map, so otherBoards comes out sorted by name.
    std::map<std::string, int> others;

    void Take(JournalEntry&& e) {
        // The builder's board name selects the entries that are summed, with "" for the classic
        // board; entries of every other board are only counted.
        if (e.board != board) {
            ++others[e.board];
            return;
        }
        tally.Add(e);
        // Keeps only the last JournalRecentKept entries by dropping the oldest before appending,
        // so recent stays oldest first.
        if (recent.size() == JournalRecentKept) recent.pop_front();
        recent.push_back(std::move(e));
    }
    JournalContents Contents(int damagedLines) const {
        return {tally.Summary(), std::vector<JournalEntry>(recent.begin(), recent.end()), damagedLines,
                std::vector<std::pair<std::string, int>>(others.begin(), others.end())};
    }
};

} // namespace

JournalContents ParseJournal(std::string_view text, const std::string& board) {
    ContentsBuilder b;
    b.board = board;
    JournalLineReader reader([&b](JournalEntry&& e) { b.Take(std::move(e)); });
    reader.Feed(text);
    reader.Finish();
    return b.Contents(reader.DamagedLines());
}

JournalRead ReadJournal(const std::string& path, JournalContents& out, const std::string& board) {
    ContentsBuilder b;
    b.board = board;
    int damaged = 0;
    const JournalRead read = ReadJournalEntries(path, [&b](JournalEntry&& e) { b.Take(std::move(e)); }, damaged);
    // On Unreadable, out is left as it was even if some entries were summed; on Missing nothing
    // was fed, so out becomes empty contents.
    if (read != JournalRead::Unreadable) out = b.Contents(damaged);
    return read;
}

} // namespace kobanu
