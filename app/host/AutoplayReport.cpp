/*
 * Collects one record per level attempt and writes the run's text output. Each record is stored
 * and printed at once, and the summary later totals the stored ones. All lines go through print,
 * to the given stream or standard output.
 */
#include "app/host/AutoplayReport.h"

#include <iomanip>
#include <iostream>
#include <sstream>

namespace host {

void AutoplayReport::print(const std::string& line) const {
    std::ostream& out = out_ ? *out_ : std::cout;
    // std::endl flushes, so the lines so far are out even if the run stops abruptly.
    out << line << std::endl;
}

void AutoplayReport::add(const LevelRecord& r) {
    records_.push_back(r);
    // One tag at most: match goes before ordinary, which prints none, then climb, and special is
    // the rest.
    print("level id=" + std::to_string(r.id) + " number=" + std::to_string(r.number) + " " + (r.won ? "won" : "lost") +
          " balls=" + std::to_string(r.balls) + "/" + std::to_string(r.allowedBalls) + " seconds=" + fixed(r.seconds, 2) +
          (r.match      ? " match"
           : r.ordinary ? ""
           : r.climb    ? " climb"
                        : " special") +
          (r.errors ? " errors=" + std::to_string(r.errors) : ""));
}

void AutoplayReport::summary(double seconds, bool failed) const {
    int won = 0, lost = 0, balls = 0;
    double played = 0;
    for (const auto& r : records_) {
        (r.won ? won : lost) += 1;
        balls += r.balls;
        played += r.seconds;
    }
    print("autoplay: " + std::to_string(records_.size()) + " levels, " + std::to_string(won) + " won, " + std::to_string(lost) + " lost, " +
          std::to_string(balls) + " balls, " + fixed(played, 1) + " simulated seconds of play, " + fixed(seconds, 1) + " in all" +
          (failed ? ", FAILED" : ""));
}

std::string AutoplayReport::fixed(double v, int digits) {
    // std::to_string would give six decimals; here 2.5 with two digits becomes 2.50.
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

}  // namespace host
