// Writes the manual page from its template, the option list and the file
// list taken from the --help text itself, so the two cannot drift apart.
//   make_manpage TEMPLATE OUTPUT VERSION
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/options.h"

namespace {

// Text for roff: hyphens as minus signs, backslashes doubled.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '-') {
      out += "\\-";
    } else if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

// --help's entries: "  NAME [ARG]    description", continued on lines that
// begin in the description's column; "Heading:" lines start a group.
void convert(const std::string& help, std::string* options, std::string* files) {
  std::istringstream in(help);
  std::string line;
  std::string* out = options;
  int skip = 2;  // the usage line and the one-line description
  while (std::getline(in, line)) {
    if (skip > 0) {
      --skip;
      continue;
    }
    if (line.empty()) continue;
    if (line[0] != ' ') {
      std::string heading = line.substr(0, line.size() - (line.back() == ':' ? 1 : 0));
      if (heading == "Files") {
        out = files;
      } else {
        *out += ".SS " + roff(heading) + "\n";
      }
      continue;
    }
    std::string body = trim(line);
    size_t gap = body.find("  ");
    if (line.compare(0, 4, "    ") == 0 || gap == std::string::npos) {
      *out += roff(body) + "\n";  // a continued description
      continue;
    }
    std::string name = body.substr(0, gap), text = trim(body.substr(gap));
    size_t space = name.find(' ');
    *out += ".TP\n";
    if (out == files)
      *out += "\\fI" + roff(name) + "\\fR\n";
    else if (space == std::string::npos)
      *out += "\\fB" + roff(name) + "\\fR\n";
    else
      *out += "\\fB" + roff(name.substr(0, space)) + "\\fR \\fI" + roff(name.substr(space + 1)) + "\\fR\n";
    *out += roff(text) + "\n";
  }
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
  std::string text = page.str(), options, files;
  convert(platform::help_text(), &options, &files);
  if (!options.empty() && options.back() == '\n') options.pop_back();
  if (!files.empty() && files.back() == '\n') files.pop_back();
  replace(text, "@OPTIONS@", options);
  replace(text, "@FILES@", files);
  replace(text, "@VERSION@", argv[3]);
  std::ofstream out(argv[2]);
  out << text;
  return out.good() ? 0 : 1;
}
