#pragma once
// The boards in the tool: `layouts` lists every board it can offer, and
// --layout NAME|FILE[#MAP] deals, solves and plays another board than the
// classic one. The classic board (by name, or any file holding exactly its
// places) runs the classic commands themselves, so that every output stays
// what it is without the option.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kobanu::cli {

// layouts [--json] [--dir DIR]: with DIR, the share of winnable deals of
// each board whose deals are all judged there.
int RunLayouts(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Takes "--layout VALUE" out of args (not from the play tokens after "--").
// False with a message when it has no value or comes twice.
bool TakeLayoutOption(std::vector<std::string>& args, std::optional<std::string>& layout, std::string& error);

// deal, solve, play and next on the board --layout names. Each returns the
// exit status; when the board is the classic one, classic() runs instead.
int RunOnLayout(const std::string& command, const std::string& layout, const std::vector<std::string>& args,
                std::ostream& out, std::ostream& err, int (*classic)(const std::vector<std::string>&, std::ostream&, std::ostream&));

// judge DIR --layout NAME|FILE[#MAP] [--plays N] [--again] [--json]: every
// deal of the board judged (resuming what DIR keeps) and rated, kept in DIR.
int RunJudge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// replay FILE [--json] for a record of another board (IsRecordOfAnotherBoard):
// its board is the one the record carries.
bool IsRecordOfAnotherBoard(const std::string& path);
int RunReplayOnLayout(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kobanu::cli
