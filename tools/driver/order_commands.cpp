// A command that looks at where texts stand: rows of a ranking, read from the top down.

#include "driver/drive.h"

#include <optional>

namespace corvane::drive {
namespace {

const Registration order(
    "order",
    "order TEXT | TEXT...  fail unless visible texts holding each TEXT stand in this order from the top down",
    [](Session& s, const std::vector<std::string>& a) {
      // The texts are separated by "|", so that each may hold blanks.
      std::vector<std::string> wanted{""};
      for (const std::string& word : a) {
        if (word == "|") {
          wanted.emplace_back();
        } else {
          wanted.back() += (wanted.back().empty() ? "" : " ") + word;
        }
      }
      if (wanted.size() < 2 || wanted.front().empty() || wanted.back().empty())
        throw Failure("usage: order TEXT | TEXT...");
      const std::vector<Target> targets = s.Targets();
      std::optional<float> above;  // the height of the text found before, y up
      for (const std::string& text : wanted) {
        std::optional<float> found;
        // The highest match below the one before.
        for (const Target& t : targets)
          if (t.text.find(text) != std::string::npos && (!above || t.centre.y < *above) &&
              (!found || t.centre.y > *found))
            found = t.centre.y;
        if (!found) throw Failure("\"" + text + "\" does not stand below the texts before it");
        above = found;
      }
    });

}  // namespace
}  // namespace corvane::drive
