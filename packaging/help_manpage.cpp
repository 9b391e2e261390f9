// Writes a command's manual page from its template and its --help text, so
// that the page says what the command says of itself.
//   help_manpage TEMPLATE HELP_TEXT OUTPUT VERSION
//
// The help text is read as plain lines: "usage: PROGRAM ..." and the lines
// under it that name the program again are the synopsis; after it, lines at
// the left margin are paragraphs, a line there that ends in ':' heads a
// subsection, and indented "TERM  text" lines are a list, each entry
// continued on the lines indented further than its term; a line at the
// terms' indent without such a gap is a paragraph after the list. The template's
// @SYNOPSIS@, @DESCRIPTION@ and @VERSION@ are replaced.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "roff.h"

namespace {

size_t indent_of(const std::string& line) {
  size_t n = line.find_first_not_of(' ');
  return n == std::string::npos ? line.size() : n;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A value the reader puts in: FILE, DIR, OUT.png (capitals up to a dot).
bool placeholder(const std::string& word) {
  bool letter = false;
  for (char c : word.substr(0, word.find('.'))) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    letter = letter || std::isupper(static_cast<unsigned char>(c));
  }
  return letter;
}

// A command line's words: names and options in bold, the values the reader
// puts in (FILE, OUT.png) in italics, brackets and bars as they are.
std::string command_words(const std::string& text) {
  std::istringstream in(text);
  std::string word, out;
  while (in >> word) {
    size_t a = word.find_first_not_of("[("), b = word.find_last_not_of("])|.");
    std::string open = word.substr(0, a == std::string::npos ? word.size() : a);
    std::string core = a == std::string::npos ? "" : word.substr(a, b - a + 1);
    std::string close = b == std::string::npos || b + 1 > word.size() ? "" : word.substr(b + 1);
    if (!out.empty()) out += ' ';
    out += roff(open);
    if (!core.empty()) out += (placeholder(core) ? "\\fI" : "\\fB") + roff(core) + "\\fR";
    out += roff(close);
  }
  return out;
}

struct Page {
  std::string synopsis, description;
};

Page convert(const std::string& help) {
  std::vector<std::string> lines;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  Page page;
  size_t i = 0;
  std::string program;
  while (i < lines.size() && trimmed(lines[i]).empty()) ++i;
  if (i < lines.size() && (lines[i].rfind("usage: ", 0) == 0 || lines[i].rfind("Usage: ", 0) == 0)) {
    std::string first = trimmed(lines[i].substr(7));
    program = first.substr(0, first.find(' '));
    page.synopsis = command_words(first) + "\n";
    for (++i; i < lines.size() && indent_of(lines[i]) > 0 && trimmed(lines[i]).rfind(program, 0) == 0; ++i)
      page.synopsis += ".br\n" + command_words(trimmed(lines[i])) + "\n";
  }
  std::string& out = page.description;
  bool in_list = false, paragraph_open = false;
  size_t term_indent = 0;
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string text = trimmed(line);
    if (text.empty()) {
      paragraph_open = false;
      in_list = false;
      continue;
    }
    const size_t indent = indent_of(line);
    if (indent == 0) {
      in_list = false;
      if (text.back() == ':' &&
          (i + 1 == lines.size() || trimmed(lines[i + 1]).empty() || indent_of(lines[i + 1]) > 0)) {
        out += ".SS " + roff(text.substr(0, text.size() - 1)) + "\n";
        paragraph_open = true;
        continue;
      }
      if (!paragraph_open && !out.empty()) out += ".PP\n";
      out += roff(text) + "\n";
      paragraph_open = true;
      continue;
    }
    size_t gap = text.find("  ");
    if ((!in_list || indent <= term_indent) && gap != std::string::npos) {
      out += ".TP\n" + command_words(text.substr(0, gap)) + "\n" + roff(trimmed(text.substr(gap))) + "\n";
      in_list = true;
      term_indent = indent;
    } else if (in_list && indent <= term_indent) {
      out += ".PP\n" + roff(text) + "\n";  // a sentence under the list, not an entry
      in_list = false;
    } else {
      out += roff(text) + "\n";  // an entry's next line, or indented text
    }
    paragraph_open = true;
  }
  return page;
}

void replace(std::string& text, const std::string& key, const std::string& value) {
  size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
}

std::string read_all(const char* path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  *ok = in.is_open();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: help_manpage TEMPLATE HELP_TEXT OUTPUT VERSION\n");
    return 2;
  }
  bool template_ok = false, help_ok = false;
  std::string text = read_all(argv[1], &template_ok), help = read_all(argv[2], &help_ok);
  if (!template_ok || !help_ok || help.empty()) {
    std::fprintf(stderr, "help_manpage: cannot read %s\n", template_ok ? argv[2] : argv[1]);
    return 1;
  }
  Page page = convert(help);
  if (page.synopsis.empty()) {
    std::fprintf(stderr, "help_manpage: %s has no usage line\n", argv[2]);
    return 1;
  }
  page.synopsis.pop_back();
  if (!page.description.empty()) page.description.pop_back();
  replace(text, "@SYNOPSIS@", page.synopsis);
  replace(text, "@DESCRIPTION@", page.description);
  replace(text, "@VERSION@", argv[4]);
  std::ofstream out(argv[3]);
  out << text;
  return out.good() ? 0 : 1;
}
