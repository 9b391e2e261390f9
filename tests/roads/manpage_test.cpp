// voidway-roads' manual page is made from its --help text: every command in
// the usage lines and every entry of the list stands in the page.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "shell/session.h"

namespace {

// Runs voidway-roads with --help, walks its output line by line and looks up the commands and
// entries in the manual page's source. The page writes a hyphen as \-, so roff() has to convert a
// help word before it is searched for. If the pipe can't be opened, help_text() returns an empty
// string, which the test's first assertion turns into a failure.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

std::string help_text() {
  std::string out;
  FILE* pipe = popen((std::string("'") + VOIDWAY_ROADS_EXE + "' --help").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0);
  return out;
}

TEST(RoadsManualPage, EveryCommandAndEntryOfHelpIsInThePage) {
  const std::string help = help_text(), page = session::read_text(VOIDWAY_ROADS_MANPAGE);
  ASSERT_FALSE(help.empty());
  ASSERT_FALSE(page.empty());
  std::istringstream lines(help);
  // The search for an entry starts where the last one was found, so the page must list entries in
  // the order of the help.
  size_t commands = 0, entries = 0, at = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first == "usage:" || first == "voidway-roads") {
      // "usage: voidway-roads export": the command in bold after the program.
      std::string command = first == "usage:" ? (words >> second, second) : second;
      EXPECT_NE(page.find("\\fBvoidway\\-roads\\fR \\fB" + roff(command) + "\\fR"), std::string::npos) << line;
      ++commands;
    } else if (line.rfind("  ", 0) == 0 && line[2] != ' ' && line.find("  ", 2) != std::string::npos) {
      const size_t found = page.find(".TP\n\\fB" + roff(first) + "\\fR", at);
      EXPECT_NE(found, std::string::npos) << first << " is missing from the page (or out of order)";
      if (found != std::string::npos) at = found;
      ++entries;
    }
  }
  // The two floors keep a changed help layout that matches neither branch from passing with
  // nothing checked.
  EXPECT_GE(commands, 4u);
  EXPECT_GE(entries, 4u);
  EXPECT_EQ(page.find('@'), std::string::npos) << "a placeholder of the template is left";
  EXPECT_NE(page.find(".SH NAME\nvoidway\\-roads \\- "), std::string::npos);
}

}  // namespace
