/*
 * Turns rows of autopiloted games into figures per level, and carries both to and from text. Rows
 * written by WriteGamesCsv come back through ReadGamesCsv, which adds to what its caller has
 * already collected, so several files can be joined before SortAndCheckRows orders them and looks
 * for repeats. Summarize groups the rows by level, and its summaries feed WriteLevelsCsv and
 * WriteReportHtml, which draws its two charts as inline SVG. No state is kept between calls, and
 * the readers return their complaint as text, with nullopt for success.
 */
#include "app/sim/balance_figures.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace sk {
namespace {

// The column order is shared by three places that must change together: this header, the output
// order in WriteGameRow and the cell indices in ReadGameRow. ReadGamesCsv compares the whole line,
// so a file written with another header is refused.
constexpr const char* kGamesHeader =
    "level,seed,outcome,seconds,kills,damage_taken,money_earned,guns";
constexpr int kGamesColumns = 8;

// These words are file format as well as display text: ReadGameRow matches them letter for letter.
// The return after the switch covers a value outside the enumerators.
const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::kWon:
            return "won";
        case Outcome::kLost:
            return "lost";
        case Outcome::kStalled:
            return "stalled";
    }
    return "stalled";
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) {
        parts.push_back(part);
    }
    // getline yields no last part when the text ends in the separator, so it is added here. A row
    // without guns ends in a comma and would otherwise count 7 columns instead of 8. An empty text
    // still gives no parts at all.
    if (!text.empty() && text.back() == by) {
        parts.emplace_back();
    }
    return parts;
}

// Fixed notation keeps large values readable: a stream's default format would write 1234567.0 as
// 1.23457e+06.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Reads one whole cell as a number; the reason in `problem` when it is not one.
template <typename T>
bool Cell(const std::string& text, const char* column, T& out, std::string& problem) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // The strto functions set errno on a range error but do not clear it on success, so a value
    // left by an earlier call would make a good cell look bad.
    errno = 0;
    if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(std::strtod(begin, &end));
    } else if constexpr (std::is_unsigned_v<T>) {
        out = static_cast<T>(std::strtoull(begin, &end, 10));
    } else {
        const long long v = std::strtoll(begin, &end, 10);
        out = static_cast<T>(v);
        // The value is tested as a long long, since the narrowed copy in `out` may already have
        // lost digits. ERANGE is borrowed to send negative and too large values to the shared
        // failure test below.
        if (v < 0 || v > 1'000'000'000) {
            errno = ERANGE;
        }
    }
    // An `end` short of the text's end means leftovers, as in "12x". The minus test matters for
    // unsigned cells, because strtoull accepts "-5" and wraps it to a huge number. strtod reads
    // "inf" and "nan" without an error, hence the isfinite test. `out` has been written even when
    // the cell is refused.
    if (text.empty() || end != begin + text.size() || errno != 0 || text[0] == '-' ||
        (std::is_floating_point_v<T> && !std::isfinite(static_cast<double>(out)))) {
        problem = std::string(column) + ": expected a number of 0 or more, got \"" + text + "\"";
        return false;
    }
    return true;
}

// Quotes pass through unchanged, so the result suits text between tags, not attribute values.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Both charts share this frame: a margin of 40 on each side leaves a plot of 560 by 140, with the
// level numbers written in the bottom margin.
constexpr int kChartWidth = 640, kChartHeight = 220, kMargin = 40;

// Win rate per level, with the aims: won in at least a third, lost in at least a tenth.
void WinRateChart(const std::vector<LevelSummary>& levels, std::ostream& out) {
    const int plotW = kChartWidth - 2 * kMargin, plotH = kChartHeight - 2 * kMargin;
    const double slot = levels.empty() ? plotW : static_cast<double>(plotW) / levels.size();
    out << "<svg width=\"" << kChartWidth << "\" height=\"" << kChartHeight
        << "\" role=\"img\" aria-label=\"win rate per level\">\n";
    // SVG's y grows downwards, so the rate is turned over: 1 lands on 40, the top of the plot, and
    // 0 on 180. The aims at a third and 0.9 fall on 133.3 and 54.0.
    auto y = [&](double rate) { return kMargin + plotH * (1 - rate); };
    for (const double aim : {1.0 / 3, 0.9}) {
        out << "<line x1=\"" << kMargin << "\" x2=\"" << kMargin + plotW << "\" y1=\""
            << Fixed(y(aim), 1) << "\" y2=\"" << Fixed(y(aim), 1)
            << "\" stroke=\"#c33\" stroke-dasharray=\"4 3\"/>\n";
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // Each level gets an equal slot, filled to 70% with a gap of 15% on both sides. With 10
        // levels a slot is 56 wide, the bar starts 8.4 into it and is 39.2 wide. The label's
        // offset of 0.35 slots from the bar's left edge is the bar's middle.
        const double x = kMargin + slot * i + slot * 0.15;
        out << "<rect x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y(levels[i].winRate), 1)
            << "\" width=\"" << Fixed(slot * 0.7, 1) << "\" height=\""
            << Fixed(plotH * levels[i].winRate, 1) << "\" fill=\"#4a8\"/>\n";
        out << "<text x=\"" << Fixed(x + slot * 0.35, 1) << "\" y=\"" << kChartHeight - 20
            << "\" text-anchor=\"middle\" font-size=\"12\">" << levels[i].level << "</text>\n";
    }
    out << "<text x=\"4\" y=\"" << kMargin << "\" font-size=\"12\">100%</text>\n"
        << "<text x=\"4\" y=\"" << kMargin + plotH << "\" font-size=\"12\">0%</text>\n"
        << "</svg>\n";
}

// Length of a level: the 10th to the 90th percentile as a bar, the median as a dot.
void LengthChart(const std::vector<LevelSummary>& levels, std::ostream& out) {
    const int plotW = kChartWidth - 2 * kMargin, plotH = kChartHeight - 2 * kMargin;
    // Starting at 1 keeps the division in `y` away from zero when there are no levels or every
    // length is 0.
    double longest = 1;
    for (const LevelSummary& l : levels) {
        longest = std::max(longest, l.lengthP90);
    }
    const double slot = levels.empty() ? plotW : static_cast<double>(plotW) / levels.size();
    // The scale runs from 0 to the longest 90th percentile. If that is 200 s, a length of 50 s is
    // drawn at 40 + 140 * 0.75 = 145.
    auto y = [&](double s) { return kMargin + plotH * (1 - s / longest); };
    out << "<svg width=\"" << kChartWidth << "\" height=\"" << kChartHeight
        << "\" role=\"img\" aria-label=\"length of a level\">\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelSummary& l = levels[i];
        const double x = kMargin + slot * i + slot * 0.5;
        out << "<line x1=\"" << Fixed(x, 1) << "\" x2=\"" << Fixed(x, 1) << "\" y1=\""
            << Fixed(y(l.lengthP10), 1) << "\" y2=\"" << Fixed(y(l.lengthP90), 1)
            << "\" stroke=\"#48c\" stroke-width=\"8\"/>\n"
            << "<circle cx=\"" << Fixed(x, 1) << "\" cy=\"" << Fixed(y(l.lengthMedian), 1)
            << "\" r=\"5\" fill=\"#124\"/>\n"
            << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << kChartHeight - 20
            << "\" text-anchor=\"middle\" font-size=\"12\">" << l.level << "</text>\n";
    }
    out << "<text x=\"4\" y=\"" << kMargin << "\" font-size=\"12\">" << Fixed(longest, 0)
        << " s</text>\n"
        << "<text x=\"4\" y=\"" << kMargin + plotH << "\" font-size=\"12\">0 s</text>\n"
        << "</svg>\n";
}

// Gives "rifle:40 smg:12", in the map's alphabetical order. Spaces rather than commas keep the
// list within one cell of levels.csv.
std::string GunList(const std::map<std::string, int>& guns) {
    std::string text;
    for (const auto& [gun, games] : guns) {
        if (!text.empty()) {
            text += ' ';
        }
        text += gun;
        text += ':';
        text += std::to_string(games);
    }
    return text;
}

std::string SeedList(const std::vector<uint64_t>& seeds) {
    std::string text;
    for (uint64_t s : seeds) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(s);
    }
    return text;
}

}  // namespace

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // Ranks count from 0, so p = 100 falls on the last value. For 10, 20, 40 and p = 90 the rank
    // is 1.8, and the result is 20 + (40 - 20) * 0.8 = 36.
    const double rank = p / 100 * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(rank));
    // At p = 100, or with a single value, `below` is already the last index, and the cap stops
    // `above` from running past the end.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

std::vector<LevelSummary> Summarize(const std::vector<GameRow>& rows) {
    // The groups hold pointers into `rows`, which must stay unchanged while they are in use. The
    // map hands the levels out in ascending order, the order the table and charts show.
    std::map<int, std::vector<const GameRow*>> byLevel;
    for (const GameRow& row : rows) {
        byLevel[row.level].push_back(&row);
    }
    std::vector<LevelSummary> levels;
    for (const auto& [level, games] : byLevel) {
        LevelSummary s;
        s.level = level;
        s.games = static_cast<int>(games.size());
        std::vector<double> lengths;
        for (const GameRow* g : games) {
            s.wins += g->outcome == Outcome::kWon;
            s.losses += g->outcome == Outcome::kLost;
            // A stalled game's time only says when it was given up, so it stays out of the
            // lengths. It still counts as a game in the win rate and the means.
            if (g->outcome == Outcome::kStalled) {
                ++s.stalls;
                s.stalledSeeds.push_back(g->seed);
            } else {
                lengths.push_back(g->seconds);
            }
            s.kills += g->kills;
            s.damageTaken += g->damageTaken;
            s.moneyEarned += g->moneyEarned;
            for (const std::string& gun : g->guns) {
                ++s.gunsPicked[gun];
            }
        }
        // A group exists only because a row was put in it, so `games` is at least 1 here. Kills,
        // damage and money hold sums up to this point and become means by the division.
        s.winRate = static_cast<double>(s.wins) / s.games;
        s.kills /= s.games;
        s.damageTaken /= s.games;
        s.moneyEarned /= s.games;
        // When all games of a level stalled, `lengths` is empty and the three figures are 0.
        s.lengthP10 = Percentile(lengths, 10);
        s.lengthMedian = Percentile(lengths, 50);
        s.lengthP90 = Percentile(lengths, 90);
        std::sort(s.stalledSeeds.begin(), s.stalledSeeds.end());
        levels.push_back(std::move(s));
    }
    return levels;
}

void WriteGameRow(const GameRow& r, std::ostream& out) {
    std::string guns;
    // Guns are joined with semicolons because a comma would start a new column. Nothing is quoted,
    // so a name containing either character would not read back as it was.
    for (const std::string& g : r.guns) {
        if (!guns.empty()) {
            guns += ';';
        }
        guns += g;
    }
    out << r.level << ',' << r.seed << ',' << OutcomeName(r.outcome) << ',' << Fixed(r.seconds, 3)
        << ',' << r.kills << ',' << r.damageTaken << ',' << Fixed(r.moneyEarned, 2) << ',' << guns
        << '\n';
}

void WriteGamesCsv(const std::vector<GameRow>& rows, std::ostream& out) {
    out << kGamesHeader << '\n';
    for (const GameRow& r : rows) {
        WriteGameRow(r, out);
    }
}

std::optional<std::string> ReadGameRow(const std::string& line, GameRow& r) {
    const std::vector<std::string> cells = Split(line, ',');
    if (static_cast<int>(cells.size()) != kGamesColumns) {
        return "expected " + std::to_string(kGamesColumns) + " columns, got " +
               std::to_string(cells.size());
    }
    std::string problem;
    // The chain stops at the first bad cell, so one problem is reported per row, and numbers are
    // checked before the outcome. After a failure `r` may be partly filled.
    if (!Cell(cells[0], "level", r.level, problem) || !Cell(cells[1], "seed", r.seed, problem) ||
        !Cell(cells[3], "seconds", r.seconds, problem) ||
        !Cell(cells[4], "kills", r.kills, problem) ||
        !Cell(cells[5], "damage_taken", r.damageTaken, problem) ||
        !Cell(cells[6], "money_earned", r.moneyEarned, problem)) {
        return problem;
    }
    if (cells[2] == "won") {
        r.outcome = Outcome::kWon;
    } else if (cells[2] == "lost") {
        r.outcome = Outcome::kLost;
    } else if (cells[2] == "stalled") {
        r.outcome = Outcome::kStalled;
    } else {
        return "outcome: expected won, lost or stalled, got \"" + cells[2] + "\"";
    }
    r.guns.clear();
    if (!cells[7].empty()) {
        r.guns = Split(cells[7], ';');
    }
    return std::nullopt;
}

std::optional<std::string> ReadGamesCsv(std::istream& in, const std::string& name,
                                        std::vector<GameRow>& rows) {
    std::string line;
    if (!std::getline(in, line) || line != kGamesHeader) {
        return name + ":1: expected the header \"" + kGamesHeader + "\"";
    }
    // Rows gather in a local list and are appended only after the last line has passed, so a bad
    // file leaves the caller's `rows` untouched. An empty line counts as a bad row with 0 columns.
    std::vector<GameRow> read;
    for (int number = 2; std::getline(in, line); ++number) {
        GameRow r;
        if (const auto problem = ReadGameRow(line, r)) {
            return name + ":" + std::to_string(number) + ": " + *problem;
        }
        read.push_back(std::move(r));
    }
    rows.insert(rows.end(), read.begin(), read.end());
    return std::nullopt;
}

std::optional<std::string> SortAndCheckRows(std::vector<GameRow>& rows) {
    std::sort(rows.begin(), rows.end(), [](const GameRow& a, const GameRow& b) {
        return a.level != b.level ? a.level < b.level : a.seed < b.seed;
    });
    // Sorting has made equal games neighbours, so comparing each row with the one before finds any
    // repeat. The rows stay sorted even when one is reported.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].level == rows[i - 1].level && rows[i].seed == rows[i - 1].seed) {
            return "level " + std::to_string(rows[i].level) + " seed " +
                   std::to_string(rows[i].seed) + " is there twice";
        }
    }
    return std::nullopt;
}

void WriteLevelsCsv(const std::vector<LevelSummary>& levels, std::ostream& out) {
    out << "level,games,wins,losses,stalls,win_rate,length_p10,length_median,length_p90,"
           "kills,damage_taken,money_earned,guns_picked,stalled_seeds\n";
    for (const LevelSummary& l : levels) {
        out << l.level << ',' << l.games << ',' << l.wins << ',' << l.losses << ',' << l.stalls
            << ',' << Fixed(l.winRate, 3) << ',' << Fixed(l.lengthP10, 2) << ','
            << Fixed(l.lengthMedian, 2) << ',' << Fixed(l.lengthP90, 2) << ',' << Fixed(l.kills, 2)
            << ',' << Fixed(l.damageTaken, 1) << ',' << Fixed(l.moneyEarned, 1) << ','
            << GunList(l.gunsPicked) << ',' << SeedList(l.stalledSeeds) << '\n';
    }
}

void WriteReportHtml(const std::vector<LevelSummary>& levels, std::ostream& out) {
    int games = 0;
    for (const LevelSummary& l : levels) {
        games += l.games;
    }
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Skirmish balance</title>\n"
           "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
           "td,th{border:1px solid #aaa;padding:4px 8px;text-align:right}"
           ".off{background:#fdd}</style></head><body>\n"
        << "<h1>Balance: " << games << " autopiloted games</h1>\n"
        << "<h2>Win rate per level</h2>\n<p>Dashed: the aims, won in at least a third of the "
           "games and lost in at least a tenth.</p>\n";
    WinRateChart(levels, out);
    out << "<h2>Length of a level (seconds of play)</h2>\n<p>Bar: 10th to 90th percentile; "
           "dot: median. Games that ended only.</p>\n";
    LengthChart(levels, out);
    out << "<h2>Figures</h2>\n<table><tr><th>level</th><th>games</th><th>win rate</th>"
           "<th>length p10</th><th>median</th><th>p90</th><th>kills</th><th>damage taken</th>"
           "<th>money earned</th><th>guns picked (games)</th><th>stalled seeds</th></tr>\n";
    for (const LevelSummary& l : levels) {
        // The loss test is separate because stalls are neither wins nor losses: 88 wins, 5 losses
        // and 7 stalls in 100 games stay below the 0.9 line yet miss the aim of a tenth lost. A
        // single stall also marks the row.
        const bool off = l.winRate < 1.0 / 3 || l.losses < l.games * 0.1 || l.stalls > 0;
        out << "<tr" << (off ? " class=\"off\"" : "") << "><td>" << l.level << "</td><td>"
            << l.games << "</td><td>" << Fixed(l.winRate * 100, 1) << "%</td><td>"
            << Fixed(l.lengthP10, 1) << "</td><td>" << Fixed(l.lengthMedian, 1) << "</td><td>"
            << Fixed(l.lengthP90, 1) << "</td><td>" << Fixed(l.kills, 2) << "</td><td>"
            << Fixed(l.damageTaken, 1) << "</td><td>" << Fixed(l.moneyEarned, 1) << "</td><td>"
            << Escape(GunList(l.gunsPicked)) << "</td><td>" << SeedList(l.stalledSeeds)
            << "</td></tr>\n";
    }
    out << "</table>\n</body></html>\n";
}

}  // namespace sk
