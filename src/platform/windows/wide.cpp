#include "platform/windows/wide.h"

#include <windows.h>

namespace platform {
namespace {

// Below the classic limit with room for a "\<8.3 name>" a folder may get.
constexpr size_t CLASSIC_PATH_LIMIT = MAX_PATH - 12;

}  // namespace

std::wstring widen(const char* utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::string narrow(const wchar_t* utf16) {
  int n = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::wstring wide_path(const char* utf8) {
  std::wstring path = widen(utf8);
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  if (path.size() < CLASSIC_PATH_LIMIT || path.rfind(L"\\\\?\\", 0) == 0) return path;
  // The long form takes no relative parts: the full path first.
  DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  full.resize(n);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
  return L"\\\\?\\" + full;
}

}  // namespace platform
