#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace host {

// What the autoplayer tells: a line a level played, the run's summary, and any other line.
class AutoplayReport {
public:
    struct LevelRecord {
        int id = 0;
        int number = 0;
        bool won = false;
        bool ordinary = true;  // an aim-and-throw level won by its cups
        bool climb = false;    // an egg climbing a tower the player turns
        bool match = false;    // a match level, played by swipes
        int balls = 0;         // throws made
        int allowedBalls = 0;  // what the catalogue grants: its balls + 1
        double seconds = 0;    // simulated, from the start of the level to its end
        int errors = 0;        // error lines logged meanwhile
    };

    // Null: standard output.
    explicit AutoplayReport(std::ostream* out) : out_(out) {}

    void print(const std::string& line) const;
    // Keeps the level's record and prints its line.
    void add(const LevelRecord& r);
    // The summary of the levels so far and the run's simulated time in all.
    void summary(double seconds, bool failed) const;

    const std::vector<LevelRecord>& records() const { return records_; }

    static std::string fixed(double v, int digits);

private:
    std::ostream* out_;
    std::vector<LevelRecord> records_;
};

}  // namespace host
