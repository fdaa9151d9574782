/*
 * Condenses single runs into one row per level and player, then shows and judges those rows. The
 * constructor does the grouping once; PrintTable, Misses and Svg read the finished rows, and
 * Misses also goes back to the runs to judge mission types separately. Summed serves both the
 * pooled rows and the per-type cells, so the two are measured alike. A median of -1 stands for "no
 * win" throughout, and code that uses a median tests for it first.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>

namespace {

constexpr BalancePlayer kPlayers[] = {BalancePlayer::Idle, BalancePlayer::Random,
                                      BalancePlayer::Autopilot};

// Takes a copy because it sorts. An even count averages the middle two: 10, 20, 30, 40 gives 25.
// An empty list gives -1, which no real time can equal.
double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Fixed(double v, int digits = 0) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

std::string Percent(double rate) {
  return Fixed(rate * 100) + "%";
}

std::string Pad(const std::string& s, size_t w, bool right = false) {
  // Text that is too long is kept whole and pushes the later columns right rather than being cut.
  if (s.size() >= w) return s;
  std::string fill(w - s.size(), ' ');
  return right ? fill + s : s + fill;
}

// Works character by character, so the ampersands it adds are not escaped again.
std::string Escaped(const std::string& s) {
  std::string o;
  for (char ch : s) {
    if (ch == '&')
      o += "&amp;";
    else if (ch == '<')
      o += "&lt;";
    else if (ch == '>')
      o += "&gt;";
    else if (ch == '"')
      o += "&quot;";
    else
      o += ch;
  }
  return o;
}

const char* Colour(BalancePlayer p) {
  switch (p) {
    case BalancePlayer::Idle:
      return "#8a96a3";
    case BalancePlayer::Random:
      return "#e0892b";
    case BalancePlayer::Autopilot:
      return "#2a7fc9";
  }
  return "#000";
}

}  // namespace

BalanceReport::BalanceReport(std::vector<Run> runs) : runs_(std::move(runs)) {
  // Keyed by order and then name, so walking the map yields the rows in table order, and groups
  // with the same order stay apart.
  std::map<std::pair<int, std::string>, std::map<int, std::vector<const Run*>>> groups;
  for (const Run& r : runs_)
    groups[{r.c.order, r.c.group}][static_cast<int>(r.player)].push_back(&r);
  // Players follow kPlayers, not the enum's values. A player without runs gets no row, which also
  // means Summed is never handed an empty list.
  for (auto& [key, byPlayer] : groups)
    for (BalancePlayer p : kPlayers)
      if (auto it = byPlayer.find(static_cast<int>(p)); it != byPlayer.end())
        rows_.push_back(Summed(it->second));
}

// Needs at least one run, and takes group, order and player from the first, so the caller must
// pass runs that share them.
BalanceReport::Row BalanceReport::Summed(const std::vector<const Run*>& runs) {
  Row row;
  row.group = runs.front()->c.group;
  row.order = runs.front()->c.order;
  row.player = runs.front()->player;
  std::vector<double> used, left;
  int played = 0;
  for (const Run* r : runs) {
    ++row.runs;
    const BalanceResult& res = r->result;
    // A run that never reached the level counts in runs and errors but stays out of the averages:
    // 10 runs with 2 errors divide the kills by 8.
    if (!res.error.empty()) {
      ++row.errors;
      continue;
    }
    ++played;
    row.bus = row.bus || res.bus;
    // The longest clock seen stands for the row.
    row.clock = std::max(row.clock, res.clock);
    row.kills += res.kills;
    row.damage += res.damage;
    if (res.won) {
      ++row.wins;
      // Time to win is what has gone from the clock: 300 s with 80 s left gives 220. Lost runs
      // enter neither median.
      used.push_back(res.clock - res.left);
      left.push_back(res.left);
    }
  }
  if (played) {
    row.kills /= played;
    row.damage /= played;
  }
  row.medianWin = Median(used);
  row.medianLeft = Median(left);
  return row;
}

void BalanceReport::PrintTable(std::ostream& out) const {
  out << Pad("level", 18) << Pad("player", 10) << Pad("runs", 5, true) << Pad("win", 6, true)
      << Pad("median win", 12, true) << Pad("clock left", 14, true) << Pad("kills", 7, true)
      << Pad("damage", 8, true) << "\n";
  std::string last;
  for (const Row& r : rows_) {
    // The level name appears on the first of its rows only; the blank below it marks the same
    // level.
    std::string name = r.group == last ? "" : r.group + (r.bus ? " (bus)" : "");
    last = r.group;
    std::string win = r.medianWin < 0 ? "-" : Fixed(r.medianWin) + " s";
    // With 60 s left of 300 this prints "60 s 20%". Without a clock the share is dropped, which
    // avoids dividing by zero.
    std::string left = r.medianLeft < 0 ? "-"
                                        : Fixed(r.medianLeft) + " s " +
                                              (r.clock > 0 ? Percent(r.medianLeft / r.clock) : "");
    out << Pad(name, 18) << Pad(BalanceRun::Name(r.player), 10)
        << Pad(std::to_string(r.runs), 5, true) << Pad(Percent(r.rate()), 6, true)
        << Pad(win, 12, true) << Pad(left, 14, true) << Pad(Fixed(r.kills, 1), 7, true)
        << Pad(Fixed(r.damage, 0), 8, true)
        << (r.errors ? "  " + std::to_string(r.errors) + " not reached" : "") << "\n";
  }
}

// Returns one line per missed target, so an empty list means the row holds; Misses also calls it
// with an empty place name just to ask that.
std::vector<std::string> BalanceReport::Judged(const Row& r, const std::string& where) const {
  std::vector<std::string> m;
  const std::string who = where + " " + BalanceRun::Name(r.player) + ": ";
  // Reported in addition to the win targets below, not in place of them.
  if (r.errors)
    m.push_back(who + std::to_string(r.errors) + " of " + std::to_string(r.runs) +
                " runs could not reach the level");
  switch (r.player) {
    case BalancePlayer::Idle:
      if (r.wins) m.push_back(who + "wins " + Percent(r.rate()) + " (target 0%)");
      break;
    case BalancePlayer::Random:
      // The small tolerance keeps a rate that should equal the limit from missing it through
      // floating-point rounding.
      if (r.rate() > kRandomMax + 1e-9)
        m.push_back(who + "wins " + Percent(r.rate()) + " (target at most 20%)");
      break;
    case BalancePlayer::Autopilot:
      if (r.rate() < kAutopilotMin - 1e-9)
        m.push_back(who + "wins " + Percent(r.rate()) + " (target at least 90%)");
      // Skipped when nothing was won or the level has no clock. By the fifth named in the message,
      // a 300 s clock asks for 60 s left.
      if (r.medianLeft >= 0 && r.clock > 0 && r.medianLeft < kClockLeftMin * r.clock)
        m.push_back(who + Fixed(r.medianLeft) + " s of " + Fixed(r.clock) +
                    " s left at the median win (target a fifth)");
      break;
  }
  return m;
}

std::vector<std::string> BalanceReport::Misses() const {
  std::vector<std::string> misses;
  for (const Row& row : rows_)
    for (auto& m : Judged(row, row.group)) misses.push_back(m);

  // Mission types share the loop levels: a level is judged on all its runs, and a type on its
  // own runs only where the pooled level holds, so one type that breaks a level still shows.
  std::map<std::string, std::map<int, std::map<int, std::vector<const Run*>>>> byType;
  // Remembers the type's number, since byType is sorted by name and the misses should come in
  // number order.
  std::map<std::string, int> typeOrder;
  for (const Run& r : runs_)
    if (r.c.type >= 0) {
      // A case without a label still needs a distinct name, or the unnamed types would be pooled
      // together.
      std::string name = r.c.typeName.empty() ? "type " + std::to_string(r.c.type) : r.c.typeName;
      typeOrder.emplace(name, r.c.type);
      byType[name][r.c.level][static_cast<int>(r.player)].push_back(&r);
    }
  // Finds the row through its group name, and gives null when that player has no row for the
  // level.
  auto pooled = [&](int level, BalancePlayer p) -> const Row* {
    for (const Row& row : rows_)
      if (row.player == p && row.group == "Loop " + std::to_string(level)) return &row;
    return nullptr;
  };
  // Time to win rises with the level number: over the pooled loop levels, then per type.
  auto rising = [&](const std::string& who, const std::map<int, double>& wins) {
    // The map is sorted by level, so neighbours are compared in order. A level nobody won is
    // absent and gets bridged: wins of 100 s on Loop 1 and 95 s on Loop 3 report Loop 3 against
    // Loop 1. Equal times are a miss too.
    std::vector<std::string> out;
    const std::pair<const int, double>* prev = nullptr;
    for (const auto& w : wins) {
      if (prev && !(w.second > prev->second))
        out.push_back(who + "Loop " + std::to_string(w.first) + " autopilot: won in " +
                      Fixed(w.second) + " s, not longer than Loop " + std::to_string(prev->first) +
                      " (" + Fixed(prev->second) + " s)");
      prev = &w;
    }
    return out;
  };
  // Skips the first five characters to read the number, so "Loop 12" is filed under 12. Numeric
  // keys put 2 before 10, which sorting by name would not.
  std::map<int, double> levelWins;
  for (const Row& row : rows_)
    if (row.player == BalancePlayer::Autopilot && row.medianWin >= 0 &&
        row.group.rfind("Loop ", 0) == 0)
      levelWins[std::stoi(row.group.substr(5))] = row.medianWin;
  auto pooledRising = rising("", levelWins);
  misses.insert(misses.end(), pooledRising.begin(), pooledRising.end());

  // Pairs sort by their first part, so the type's number decides the order and the name breaks
  // ties.
  std::vector<std::pair<int, std::string>> types;
  for (auto& [name, order] : typeOrder) types.emplace_back(order, name);
  std::sort(types.begin(), types.end());
  for (auto& [order, name] : types) {
    std::map<int, double> wins;
    for (auto& [level, byPlayer] : byType[name])
      for (auto& [player, runs] : byPlayer) {
        Row cell = Summed(runs);
        const Row* all = pooled(level, cell.player);
        // When the pooled row already misses a target, the per-type lines for that player and
        // level are left out as they would repeat it. A missing pooled row counts as holding.
        if (!all || Judged(*all, "").empty())
          for (auto& m : Judged(cell, "Loop " + std::to_string(level) + " " + name))
            misses.push_back(m);
        if (cell.player == BalancePlayer::Autopilot && cell.medianWin >= 0)
          wins[level] = cell.medianWin;
      }
    // The order of win times is checked per type just when the pooled levels rise properly, for
    // the same reason.
    if (pooledRising.empty())
      for (auto& m : rising(name + ": ", wins)) misses.push_back(m);
  }
  return misses;
}

// Draws two charts that share their columns: win times above, win rates below. Later shapes paint
// over earlier ones, so the order of output matters.
std::string BalanceReport::Svg() const {
  std::vector<std::string> groups;
  std::map<std::string, std::map<int, const Row*>> at;
  for (const Row& r : rows_) {
    // Comparing with the last name is enough, because the constructor leaves the rows of a level
    // next to each other.
    if (groups.empty() || groups.back() != r.group) groups.push_back(r.group);
    // Points into rows_, which stays unchanged while this method runs.
    at[r.group][static_cast<int>(r.player)] = &r;
  }
  // Allows 44 units per level but never less than 640 in all: 10 levels would need 530 and get
  // 640, while 20 get 970.
  const double left = 70, right = 20,
               width = std::max<double>(640, left + right + 44.0 * groups.size());
  const double plotW = width - left - right;
  const double top1 = 50, h1 = 230, top2 = top1 + h1 + 90, h2 = 180, height = top2 + h2 + 120;
  // The guard avoids dividing by zero when there are no rows.
  const double step = groups.empty() ? plotW : plotW / groups.size();
  auto xOf = [&](size_t i) { return left + step * (i + 0.5); };
  double maxSeconds = 10;
  for (const Row& r : rows_) {
    maxSeconds = std::max(maxSeconds, r.clock);
    maxSeconds = std::max(maxSeconds, r.medianWin);
  }
  // Rounded up to a full hundred so that the quarter lines fall on whole seconds: 340 becomes 400,
  // with lines at 0, 100, 200, 300 and 400. The starting 10 makes the scale at least 100, so y1
  // never divides by zero.
  maxSeconds = std::ceil(maxSeconds / 100) * 100;
  // SVG's y grows downwards, hence the subtraction. On a 400 s scale, 0 s lies at 280, 100 s at
  // 222.5 and 400 s at 50.
  auto y1 = [&](double s) { return top1 + h1 - h1 * s / maxSeconds; };
  auto y2 = [&](double rate) { return top2 + h2 - h2 * rate; };

  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Fixed(width) << "\" height=\""
    << Fixed(height) << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
    << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  s << "<text x=\"" << left << "\" y=\"" << top1 - 24
    << "\" font-size=\"14\" font-weight=\"bold\">Autopilot: median time to win per level "
       "(bar), the level's clock (grey) and four fifths of it (red tick)</text>\n";
  for (int k = 0; k <= 4; ++k) {
    double v = maxSeconds * k / 4;
    s << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << Fixed(y1(v), 1)
      << "\" y2=\"" << Fixed(y1(v), 1) << "\" stroke=\"#e4e8ec\"/>\n"
      << "<text x=\"" << left - 6 << "\" y=\"" << Fixed(y1(v) + 4, 1) << "\" text-anchor=\"end\">"
      << Fixed(v) << " s</text>\n";
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    auto& players = at[groups[i]];
    auto it = players.find(static_cast<int>(BalancePlayer::Autopilot));
    // The column stays reserved, so the levels after it keep their places in both charts.
    if (it == players.end()) continue;
    const Row& r = *it->second;
    double x = xOf(i), bw = step * 0.55;
    if (r.clock > 0) {
      s << "<rect x=\"" << Fixed(x - bw / 2, 1) << "\" y=\"" << Fixed(y1(r.clock), 1)
        << "\" width=\"" << Fixed(bw, 1) << "\" height=\"" << Fixed(top1 + h1 - y1(r.clock), 1)
        << "\" fill=\"none\" stroke=\"#b8c0c8\"/>\n";
      // The latest win that still leaves the required share of the clock. The tick sticks out 3
      // units on both sides, so it stays visible when the bar drawn next covers its middle.
      double mark = y1(r.clock * (1 - kClockLeftMin));
      s << "<line x1=\"" << Fixed(x - bw / 2 - 3, 1) << "\" x2=\"" << Fixed(x + bw / 2 + 3, 1)
        << "\" y1=\"" << Fixed(mark, 1) << "\" y2=\"" << Fixed(mark, 1)
        << "\" stroke=\"#d23c3c\" stroke-width=\"2\"/>\n";
    }
    // A median of 0 or more is drawn as a bar; -1 would give a negative height, so the word "none"
    // takes its place.
    if (r.medianWin >= 0)
      s << "<rect x=\"" << Fixed(x - bw / 2 + 3, 1) << "\" y=\"" << Fixed(y1(r.medianWin), 1)
        << "\" width=\"" << Fixed(bw - 6, 1) << "\" height=\""
        << Fixed(top1 + h1 - y1(r.medianWin), 1) << "\" fill=\"" << Colour(r.player) << "\"/>\n";
    else
      s << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << top1 + h1 - 4
        << "\" text-anchor=\"middle\" fill=\"#d23c3c\">none</text>\n";
  }

  s << "<text x=\"" << left << "\" y=\"" << top2 - 14
    << "\" font-size=\"14\" font-weight=\"bold\">Win rate per level and player (targets: idle "
       "0%, random at most 20%, autopilot at least 90%)</text>\n";
  for (int k = 0; k <= 4; ++k) {
    double v = k / 4.0;
    s << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << Fixed(y2(v), 1)
      << "\" y2=\"" << Fixed(y2(v), 1) << "\" stroke=\"#e4e8ec\"/>\n"
      << "<text x=\"" << left - 6 << "\" y=\"" << Fixed(y2(v) + 4, 1) << "\" text-anchor=\"end\">"
      << Percent(v) << "</text>\n";
  }
  for (double target : {kRandomMax, kAutopilotMin})
    s << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << Fixed(y2(target), 1)
      << "\" y2=\"" << Fixed(y2(target), 1) << "\" stroke=\"#d23c3c\" stroke-dasharray=\"4 3\"/>\n";
  int slot = 0;
  for (BalancePlayer p : kPlayers) {
    std::string points;
    for (size_t i = 0; i < groups.size(); ++i) {
      auto& players = at[groups[i]];
      auto it = players.find(static_cast<int>(p));
      if (it == players.end()) continue;
      // The three players sit 0.18 of a column apart, about 8 units at the narrowest, so equal
      // rates do not hide each other.
      double x = xOf(i) + (slot - 1) * step * 0.18, y = y2(it->second->rate());
      points += Fixed(x, 1) + "," + Fixed(y, 1) + " ";
      s << "<circle cx=\"" << Fixed(x, 1) << "\" cy=\"" << Fixed(y, 1) << "\" r=\"3.5\" fill=\""
        << Colour(p) << "\"/>\n";
    }
    // One line per player, drawn after its dots; a level the player lacks is bridged by a straight
    // segment.
    if (!points.empty())
      s << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"" << Colour(p)
        << "\" stroke-opacity=\"0.5\"/>\n";
    // The same slot number places the legend entry, so the legend follows the order of kPlayers.
    double lx = left + slot * 110;
    s << "<circle cx=\"" << lx + 5 << "\" cy=\"" << height - 20 << "\" r=\"4\" fill=\"" << Colour(p)
      << "\"/><text x=\"" << lx + 14 << "\" y=\"" << height - 16 << "\">" << BalanceRun::Name(p)
      << "</text>\n";
    ++slot;
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    double x = xOf(i), y = top2 + h2 + 12;
    // The text ends at its anchor and turns around that same point, so a long name runs down to
    // the left of its column. Names can come from the content's buttons, hence the escaping.
    s << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << Fixed(y, 1) << "\" text-anchor=\"end\" "
      << "transform=\"rotate(-50 " << Fixed(x, 1) << " " << Fixed(y, 1) << ")\">"
      << Escaped(groups[i]) << "</text>\n"
      << "<text x=\"" << Fixed(x, 1) << "\" y=\"" << top1 + h1 + 14
      << "\" text-anchor=\"end\" transform=\"rotate(-50 " << Fixed(x, 1) << " " << top1 + h1 + 14
      << ")\">" << Escaped(groups[i]) << "</text>\n";
  }
  s << "</svg>\n";
  return s.str();
}
