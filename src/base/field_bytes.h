// Records as bytes, one field at a time: every integer little-endian in its
// own width, whatever the machine's byte order, so that bytes written on one
// build read the same on any other. A record lists its fields once, in a
// function template over the archive, and the same list saves and loads it:
//
//   template <class Archive> void fields(Archive& a, Thing& t) { a(t.x); a(t.name); }
//
// FieldWriter appends the fields' bytes; FieldReader reads them back in the
// same order and, at the first field the bytes run short of, stops and
// leaves every later field as it was (ok() then says false).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

// The integer types a field may have, by width; bool is one byte 0 or 1.
template <class T>
concept FieldInteger = std::is_integral_v<T> && sizeof(T) <= 8;

class FieldWriter {
 public:
  template <FieldInteger T>
  void operator()(const T& v) {
    using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>>;
    const auto u = static_cast<U>(v);
    for (size_t i = 0; i < sizeof(T); ++i) bytes_.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  template <class T, size_t N>
  void operator()(const T (&a)[N]) {
    for (const T& v : a) (*this)(v);
  }
  template <class T, size_t N>
  void operator()(const std::array<T, N>& a) {
    for (const T& v : a) (*this)(v);
  }
  // A text: its length (32 bits), then its bytes.
  void operator()(const std::string& s) {
    (*this)(static_cast<uint32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

class FieldReader {
 public:
  FieldReader(const uint8_t* data, size_t size) : at_(data), left_(size) {}

  template <FieldInteger T>
  void operator()(T& v) {
    if (!ok_ || left_ < sizeof(T)) {
      ok_ = false;
      return;
    }
    uint64_t u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= uint64_t{at_[i]} << (8 * i);
    at_ += sizeof(T);
    left_ -= sizeof(T);
    if constexpr (std::is_same_v<T, bool>) {
      // Only 0 and 1 are a bool's bytes.
      if (u > 1) ok_ = false;
      v = u == 1;
    } else {
      using U = std::make_unsigned_t<T>;
      v = static_cast<T>(static_cast<U>(u));
    }
  }
  template <class T, size_t N>
  void operator()(T (&a)[N]) {
    for (T& v : a) (*this)(v);
  }
  template <class T, size_t N>
  void operator()(std::array<T, N>& a) {
    for (T& v : a) (*this)(v);
  }
  void operator()(std::string& s) {
    uint32_t n = 0;
    (*this)(n);
    if (!ok_ || left_ < n) {
      ok_ = false;
      return;
    }
    s.assign(reinterpret_cast<const char*>(at_), n);
    at_ += n;
    left_ -= n;
  }

  // False once a field could not be read whole, or a value was out of range.
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }
  size_t left() const { return left_; }

 private:
  const uint8_t* at_;
  size_t left_;
  bool ok_ = true;
};

}  // namespace platform
