// Writes the manual page from its template, the option list and the file
// list taken from the table --help is made from, so the two cannot drift apart.
//   make_manpage TEMPLATE OUTPUT VERSION
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "roff.h"

namespace {

// A description's lines, one roff line each.
std::string lines(const char* description) {
  std::string out;
  for (const char* p = description;;) {
    const char* end = std::strchr(p, '\n');
    out += roff(end == nullptr ? std::string(p) : std::string(p, end)) + "\n";
    if (end == nullptr) return out;
    p = end + 1;
  }
}

// Options under a subsection per group, in the table's order; then the files.
void convert(std::string* options, std::string* files, std::string* keys) {
  const char* group = nullptr;
  for (const platform::OptionSpec& option : platform::option_table()) {
    if (group == nullptr || std::strcmp(group, option.group) != 0) {
      group = option.group;
      *options += ".SS " + roff(group) + "\n";
    }
    *options += ".TP\n\\fB" + roff(option.name) + "\\fR";
    if (option.value_name != nullptr) *options += " \\fI" + roff(option.value_name) + "\\fR";
    *options += "\n" + lines(option.description);
  }
  for (const platform::FileSpec& file : platform::file_table())
    *files += ".TP\n\\fI" + roff(file.name) + "\\fR\n" + lines(file.description);
  for (const platform::FileSpec& key : platform::window_key_table())
    *keys += ".TP\n\\fB" + roff(key.name) + "\\fR\n" + lines(key.description);
}

void replace(std::string& text, const std::string& key, const std::string& value) {
  size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_manpage TEMPLATE OUTPUT VERSION\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "make_manpage: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream page;
  page << in.rdbuf();
  std::string text = page.str(), options, files, keys;
  convert(&options, &files, &keys);
  for (std::string* part : {&options, &files, &keys})
    if (!part->empty() && part->back() == '\n') part->pop_back();
  replace(text, "@OPTIONS@", options);
  replace(text, "@FILES@", files);
  replace(text, "@KEYS@", keys);
  replace(text, "@VERSION@", argv[3]);
  std::ofstream out(argv[2]);
  out << text;
  return out.good() ? 0 : 1;
}
