// The back ends' key queue: one event per tick, a tap's release held until
// the game has had the key down for a poll, other keys never held up by it.
#include "platform/window/key_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes given at ticks from..to, as "TICK:BYTES" words.
std::string deliveries(platform::KeyQueue& q, uint32_t from, uint32_t to, bool all_at_once = false) {
  std::string out;
  for (uint32_t t = from; t <= to; ++t) {
    uint8_t bytes[16];
    int n = q.take(t, bytes, sizeof bytes, all_at_once);
    // Ticks without an event leave no word, so "0:39 10:b9" also says that nothing came from 1 to
    // 9.
    if (n == 0) continue;
    out += (out.empty() ? "" : " ") + std::to_string(t) + ":";
    char hex[4];
    for (int i = 0; i < n; ++i) {
      // Bytes of one tick are run together, so the pair of an extended key reads as e04b.
      std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
      out += hex;
    }
  }
  return out;
}

TEST(KeyQueue, ATapIsHeldForAPollAndOtherKeysGoPast) {
  struct Case {
    const char* what;
    // Ticks from the delivery of a press to the earliest delivery of its release.
    int hold;
    void (*fill)(platform::KeyQueue&);
    const char* expected;
  };
  const Case cases[] = {
      {"a tap is held for the hold", 10, [](platform::KeyQueue& q) { q.tap(0x39, false); }, "0:39 10:b9"},
      {"the original's sampling", 0, [](platform::KeyQueue& q) { q.tap(0x39, false); }, "0:39 1:b9"},
      {"another key goes past a held release", 10,
       [](platform::KeyQueue& q) {
         // The release is due at 10, and the other key takes the next free tick, 1.
         q.tap(0x39, false);
         q.push(0x4b, true);
       },
       "0:39 1:e04b 10:b9"},
      {"a key's second tap waits behind its first", 10,
       [](platform::KeyQueue& q) {
         // The second press follows the first release, at 11, and its hold counts from there: 11 +
         // 10 = 21.
         q.tap(0x39, false);
         q.tap(0x39, false);
       },
       "0:39 10:b9 11:39 21:b9"},
      {"the auto-repeat does not lengthen the hold", 10,
       [](platform::KeyQueue& q) {
         // The hold counts from the first press, 0 + 10 = 10, and not from the last repeat at 2,
         // which would give 12.
         q.push(0x48, false);
         q.push(0x48, false);
         q.push(0x48, false);
         q.push(0xc8, false);
       },
       "0:48 1:48 2:48 10:c8"},
  };
  for (const Case& c : cases) {
    platform::KeyQueue q(c.hold);
    c.fill(q);
    // Polls well past the last expected tick, 21, so a stray late event would show.
    EXPECT_EQ(deliveries(q, 0, 40), c.expected) << c.what;
    EXPECT_TRUE(q.empty()) << c.what;
  }
}

TEST(KeyQueue, AReleaseLongAfterItsPressGoesAtOnce) {
  platform::KeyQueue q;
  q.push(0x39, false);
  EXPECT_EQ(deliveries(q, 0, 0), "0:39");
  EXPECT_TRUE(q.down(0x39, false));
  // Queued after the press was delivered at 0. By the poll at 50 the hold has run out, so nothing
  // is left to wait for.
  q.push(0xb9, false);
  EXPECT_EQ(deliveries(q, 50, 50), "50:b9");
  EXPECT_FALSE(q.down(0x39, false));
}

TEST(KeyQueue, NameEntryTakesEveryEventAtOnce) {
  platform::KeyQueue q;
  q.push(0x2a, false);
  q.tap(0x1e, false);
  q.push(0xaa, false);
  q.push(0x4b, true);
  // All five events come in one poll and in the order queued; the tap's 1e and 9e stand side by
  // side, with no hold between them.
  EXPECT_EQ(deliveries(q, 0, 0, true), "0:2a1e9eaae04b");
  EXPECT_TRUE(q.empty());
}

}  // namespace
