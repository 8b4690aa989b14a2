// velmora-cli search: the days whose entry holds a text, found exactly as the
// diary window's "Find Any Entry Containing..." finds them.

#include <ostream>
#include <thread>

#include "cli/command.h"
#include "cli/diary_access.h"
#include "platform/fs/real_file_system.h"
#include "search/core/entry_search.h"

namespace velmora::cli {
namespace {

// Like grep: 0 when a day matched, 1 when none did, 2 on any error.
constexpr int kSearchMatched = 0;
constexpr int kSearchNoMatch = 1;
constexpr int kSearchError = 2;

constexpr char kUsage[] = "usage: velmora-cli search TEXT [--from yyyymmdd] [--to yyyymmdd]\n";

// The defaults span year 1 to year 9999, so without --from or --to every day with an entry is
// searched.
struct SearchArguments {
  std::string text;
  store::Date first{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};
  store::Date last{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}};
};

// Takes exactly one search text plus optional --from/--to date keys in any order; a repeated
// option keeps its last value. On any mistake it prints the reason or the usage and returns
// nullopt. A text that starts with "--" cannot be searched for.
std::optional<SearchArguments> parseArguments(Context& ctx) {
  SearchArguments parsed;
  bool haveText = false;
  for (size_t i = 0; i < ctx.args.size(); ++i) {
    const std::string& arg = ctx.args[i];
    // A trailing "--from" with no value fails this test and reaches the usage branch, because it
    // starts with "--".
    if ((arg == "--from" || arg == "--to") && i + 1 < ctx.args.size()) {
      const auto day = store::parseDateKey(ctx.args[++i]);
      if (!day) {
        ctx.err << "velmora-cli: not a date key (yyyymmdd): " << ctx.args[i] << "\n";
        return std::nullopt;
      }
      (arg == "--from" ? parsed.first : parsed.last) = *day;
    } else if (!haveText && !arg.starts_with("--")) {
      parsed.text = arg;
      haveText = true;
    } else {
      ctx.err << kUsage;
      return std::nullopt;
    }
  }
  // An empty text such as `search ""` is refused, as is a command line with no text at all.
  if (!haveText || parsed.text.empty()) {
    ctx.err << kUsage;
    return std::nullopt;
  }
  return parsed;
}

int searchCommand(Context& ctx) {
  const auto arguments = parseArguments(ctx);
  if (!arguments) return kSearchError;
  fs::RealFileSystem fs;
  store::EntryStore entries(fs, ctx.programDir);
  // The refusal's own exit code is replaced by 2, so callers only ever see the grep-style codes.
  if (openDiaryForReading(ctx, fs, entries) != kExitOk) return kSearchError;
  const auto days = search::daysWithEntries(entries.files(), arguments->first, arguments->last);
  if (!days) {
    ctx.err << "velmora-cli: " << days.status().message() << "\n";
    return kSearchError;
  }
  // Uses one worker per hardware thread. hardware_concurrency() may return 0, hence the floor of
  // 1.
  const search::SearchResult result =
      search::searchDays(entries, *days, arguments->text, std::max(1u, std::thread::hardware_concurrency()));
  // Matches found before a failure are still printed, one "yyyymmdd<TAB>excerpt" line each, and
  // then the error is reported.
  for (const search::EntryMatch& match : result.matches)
    ctx.out << store::DateKey(match.day) << '\t' << search::excerpt(match) << '\n';
  ctx.out.flush();
  if (!result.status.isOk()) {
    ctx.err << "velmora-cli: " << result.status.message() << "\n";
    return kSearchError;
  }
  // Checked after the flush, so a write failure on buffered output is also caught.
  if (!ctx.out) {
    ctx.err << "velmora-cli: could not write to standard output\n";
    return kSearchError;
  }
  return result.matches.empty() ? kSearchNoMatch : kSearchMatched;
}

const CommandRegistration kSearch("search",
                                  "TEXT [--from D] [--to D]  print each day whose entry holds TEXT (exit 1: none)",
                                  searchCommand);

}  // namespace
}  // namespace velmora::cli
