/*
 * Checks the host's options in turn and returns the text of the first problem found, or an empty
 * string when they all pass. File checks use error codes, so a path that cannot be read becomes a
 * message instead of an exception.
 */
#include "app/host/OptionCheck.h"

#include "app/host/StoreSeed.h"

#include <cmath>
#include <fstream>
#include <system_error>

namespace host {
namespace {

namespace fs = std::filesystem;

// Tests the log by really opening it, so the folders and the file exist afterwards. Append mode
// keeps the text of an earlier log.
std::string logProblem(const fs::path& file) {
    std::error_code ec;
    // A bare file name has an empty parent, which stands for the current folder.
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    fs::create_directories(dir, ec);
    if (ec) return "--log " + file.string() + ": cannot create " + dir.string() + " (" + ec.message() + ")";
    if (fs::is_directory(file, ec)) return "--log " + file.string() + ": is a folder";
    std::ofstream out(file, std::ios::app);
    if (!out) return "--log " + file.string() + ": cannot be written";
    return {};
}

}  // namespace

std::string optionProblem(const HostOptions& o) {
    std::error_code ec;
    // NaN passes every range test and would run forever.
    if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds >= 0)) return "--seconds must be a number of seconds, 0 or more";
    if (!(std::isfinite(o.frameTime) && o.frameTime >= 0.001f && o.frameTime <= 0.3334f))
        return "--frame-time must be between 0.001 and 0.3334 seconds";
    if (o.frames && *o.frames < 0) return "--frames must be 0 or more";
    if (!o.contentDir.empty()) {
        if (!fs::is_directory(o.contentDir, ec)) return "--content-dir " + o.contentDir.string() + ": no such folder";
        if (!fs::is_regular_file(o.contentDir / "build.json", ec))
            return "--content-dir " + o.contentDir.string() + ": not a content folder (no build.json)";
    }
    if (o.inputScript && !fs::is_regular_file(*o.inputScript, ec))
        return "--input-script " + o.inputScript->string() + ": " +
               (fs::exists(*o.inputScript, ec) ? "must be a plain file" : "no such file");
    // The seed is read only to see whether it throws; the result is dropped.
    try {
        readStoreSeed(o);
    } catch (const std::exception& e) {
        return e.what();
    }
    // Comes last because it writes to disk: a problem with an earlier option leaves no log file
    // behind.
    if (o.logFile) return logProblem(*o.logFile);
    return {};
}

}  // namespace host
