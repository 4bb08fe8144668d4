/*
 * Turns a finished summary into a gnuplot script and has gnuplot draw it. The two script builders
 * only make text: the figures go in as named data blocks ended by EOD, so a script needs no data
 * file beside it. Shares and returns are fractions in the summaries and become per cent here.
 * drawPlot then runs a script, takes the picture from gnuplot's output and writes it to disk.
 */
#include "plot.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "gnuplot.h"
#include "options.h"

namespace slotsim {
namespace {

// The picture goes to stdout: no `set output`, so no file name ever enters the script.
std::string terminal(bool svg, int height) {
  return svg ? fmt::format("set terminal svg size 1000,{} dynamic font 'DejaVu Sans,12' background '#ffffff'\n", height)
             : fmt::format("set terminal pngcairo size 1000,{} font 'DejaVu Sans,11' background '#ffffff'\n", height);
}

// An unset `to` means no upper limit. It does not compare equal to 0, so it passes the first test
// and is caught by the second: from 50 with no `to` gives ">50x", 1 to 2 gives "1-2x".
std::string bucketLabel(const BucketShare& bucket) {
  if (bucket.to == 0u) return "0";
  if (!bucket.to) return fmt::format(">{}x", bucket.from);
  return fmt::format("{}-{}x", bucket.from, *bucket.to);
}

}  // namespace

// The match is on the exact lower-case ending, so "a.SVG" is not taken as SVG.
bool isSvg(const std::string& file) { return file.ends_with(".svg"); }

std::string runPlotScript(const Summary& s, bool svg) {
  std::string script = terminal(svg, 900);
  script += "$curve << EOD\n";
  for (const CurveRow& row : s.curve) {
    script += fmt::format("{} {} {} {}\n", row.spins, 100 * row.rtp, 100 * row.low, 100 * row.high);
  }
  script += "EOD\n$buckets << EOD\n";
  for (const BucketShare& bucket : s.distribution) {
    // The label is quoted because xtic(1) reads it as the text under each pair of bars.
    script += fmt::format("\"{}\" {} {}\n", bucketLabel(bucket), 100 * bucket.spinShare, 100 * bucket.returnShare);
  }
  script += "EOD\n";
  // The panels of a multiplot share their settings, so the log scale and the power-of-ten tick
  // format of the first must be undone before the second. Doubled braces come out of fmt as single
  // ones, and two single quotes are gnuplot's way to write one inside a quoted string. The final
  // return is passed twice: as the height of the dashed line and, to two decimals, as its title.
  script += fmt::format(
      "set multiplot layout 2,1 title \"{} spins at {} lines, bet {}, seed {}\" font ',14'\n"
      "set title 'Return as the spins add up, with its 95 % band'\n"
      "set logscale x\n"
      "set format x '10^{{%T}}'\n"
      "set xlabel 'spins'\n"
      "set ylabel 'return %'\n"
      "set grid\n"
      "set key bottom right\n"
      "plot $curve using 1:3:4 with filledcurves lc rgb '#a8c8e8' title '95 % band', \\\n"
      "     $curve using 1:2 with lines lw 2 lc rgb '#1f4e8c' title 'return', \\\n"
      "     {} with lines dt 2 lc rgb '#555555' title 'final {:.2f} %'\n"
      "unset logscale x\n"
      "set format x '%g'\n"
      "set title 'One spin''s return in stakes, its bonus round included'\n"
      "set xlabel 'return of the spin'\n"
      "set ylabel '% of spins / of return'\n"
      "set key top right\n"
      "set style data histograms\n"
      "set style histogram clustered gap 1\n"
      "set style fill solid 0.9 border -1\n"
      "set yrange [0:*]\n"
      "plot $buckets using 2:xtic(1) lc rgb '#1f4e8c' title 'share of spins', \\\n"
      "     $buckets using 3 lc rgb '#e08a1e' title 'share of return'\n"
      "unset multiplot\n",
      s.spins, s.lines, s.bet, s.seed, 100 * s.rtp, 100 * s.rtp);
  return script;
}

std::string sessionPlotScript(const SessionSummary& s, bool svg) {
  std::string script = terminal(svg, 560);
  script += "$bins << EOD\n";
  for (const LengthBin& bin : s.bins) {
    // Midpoint, width and per cent of sessions: a bin from 0 to 3 becomes a box centred on 1.5 and
    // 3 wide, so neighbours touch.
    script += fmt::format("{} {} {}\n", 0.5 * static_cast<double>(bin.from + bin.to), bin.to - bin.from,
                          100.0 * static_cast<double>(bin.sessions) / static_cast<double>(s.spec.count));
  }
  script += "EOD\n";
  // There must be at least one bin. `to` lies just past a bin, so the longest length shown is the
  // last `to` less 1.
  script += fmt::format(
      "set title \"{} sessions from {} credits at {} lines, bet {}: how many spins each lasted\\n"
      "median {}, 95 % within {}; {} longer than {} not shown\"\n"
      "set xlabel 'session length in spins'\n"
      "set ylabel '% of sessions'\n"
      "set grid ytics\n"
      "set style fill solid 0.9 border -1\n"
      "set xrange [0:*]\n"
      "set yrange [0:*]\n"
      "plot $bins using 1:3:2 with boxes lc rgb '#1f4e8c' notitle\n",
      s.spec.count, s.spec.credit, s.lines, s.bet, s.length[2], s.length[4], s.longer, s.bins.back().to - 1);
  return script;
}

std::string drawPlot(const std::string& file, const std::string& script) {
  const GnuplotResult drawn = runGnuplot(script);
  if (!drawn.ok) return fmt::format("--plot: {}", drawn.error);
  // Opening truncates the file, so gnuplot has to succeed first: a failed drawing leaves an
  // earlier picture as it was.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return fmt::format("--plot: cannot write '{}': {}", clipped(file), std::strerror(errno));
  out.write(drawn.output.data(), static_cast<std::streamsize>(drawn.output.size()));
  // Closing flushes the buffer, so a disk that fills up shows in the check below.
  out.close();
  if (!out) return fmt::format("--plot: cannot write '{}'", clipped(file));
  return "";
}

}  // namespace slotsim
