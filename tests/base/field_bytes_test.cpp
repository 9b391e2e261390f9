#include "base/field_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Sample {
  int16_t a = 0;
  uint32_t b = 0;
  bool c = false;
  int8_t d[2] = {};
  std::string e;
};

template <class A>
void fields(A& a, Sample& s) {
  a(s.a);
  a(s.b);
  a(s.c);
  a(s.d);
  a(s.e);
}

// The bytes are little-endian in each field's own width, whatever the
// machine's order, and read back to the same values.
TEST(FieldBytes, LittleEndianInEachFieldsWidthAndBack) {
  Sample s{-2, 0x01020304, true, {-1, 5}, "ab"};
  platform::FieldWriter w;
  fields(w, s);
  const std::vector<uint8_t> expected = {0xfe, 0xff, 0x04, 0x03, 0x02, 0x01, 0x01, 0xff,
                                         0x05, 0x02, 0x00, 0x00, 0x00, 'a',  'b'};
  EXPECT_EQ(w.bytes(), expected);
  Sample back;
  platform::FieldReader r(w.bytes().data(), w.bytes().size());
  fields(r, back);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.left(), 0u);
  EXPECT_EQ(back.a, -2);
  EXPECT_EQ(back.b, 0x01020304u);
  EXPECT_TRUE(back.c);
  EXPECT_EQ(back.d[0], -1);
  EXPECT_EQ(back.d[1], 5);
  EXPECT_EQ(back.e, "ab");
}

// Bytes that run short, a bool that is neither 0 nor 1, a text longer than
// what is left: refused, and the fields after the fault keep their values.
TEST(FieldBytes, ShortOrWrongBytesAreRefused) {
  Sample s{-2, 7, true, {1, 2}, "text"};
  platform::FieldWriter w;
  fields(w, s);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> bad_bool = w.bytes();
  bad_bool[6] = 2;
  std::vector<uint8_t> long_text = w.bytes();
  long_text[9] = 0xff;
  const Case cases[] = {
      {"cut inside b", std::vector<uint8_t>(w.bytes().begin(), w.bytes().begin() + 4)},
      {"a bool of 2", bad_bool},
      {"a text longer than the bytes", long_text},
  };
  for (const Case& c : cases) {
    Sample back;
    back.e = "kept";
    platform::FieldReader r(c.bytes.data(), c.bytes.size());
    fields(r, back);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(back.e, "kept") << c.what;
  }
}

}  // namespace
