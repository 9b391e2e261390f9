// Names between the game (UTF-8) and Windows (UTF-16).
#pragma once

#include <string>

namespace platform {

std::wstring widen(const char* utf8);
std::string narrow(const wchar_t* utf16);
// A UTF-8 path as Windows's file functions take it: backslashes, and the
// "\\?\" form for a path too long for the classic limit of 260 characters.
std::wstring wide_path(const char* utf8);

}  // namespace platform
