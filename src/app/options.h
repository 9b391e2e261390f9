// Command-line options: one table (`OPTION_TABLE`) serves the parser, --help,
// the manual page and the README.
#pragma once

#include <span>

#include "platform/config.h"

namespace platform {

// One option: its name (and a short alias), the name of its value (nullptr:
// a switch), its --help description (lines split by '\n', each continued in
// the description column), the group it is listed under, and what it does:
// `apply` stores the value and returns nullptr, or returns why it refused.
struct OptionSpec {
  const char* name;
  const char* alias;
  const char* value_name;
  const char* description;
  const char* group;
  const char* (*apply)(const char* value, Options* options);
};

std::span<const OptionSpec> option_table();
// The window's own keys, in the same form.
std::span<const FileSpec> window_key_table();

// Parses argv into `options`. On a bad command line writes one line to
// standard error and returns false.
bool parse_options(int argc, char** argv, Options* options);
// The --help text and the --version line (both end in a newline).
const char* help_text();
const char* version_text();
// The version alone ("0.1"), as a replay records it.
const char* game_version();

}  // namespace platform
