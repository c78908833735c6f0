/*
 * Checks that storing a face name fills the whole fixed field: at most 31 bytes, then zeros to the
 * end.
 */
#include "qvcore/logfont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(FaceName, IsCutToThirtyOneBytesEndedAndTheRestOfTheFieldZero) {
  struct Case {
    std::string face;
    std::string stored;
  };
  const Case cases[] = {
      {"Arial", "Arial"},
      {"", ""},
      {std::string(31, 'x'), std::string(31, 'x')},
      {std::string(40, 'y'), std::string(31, 'y')},
  };
  for (const Case& c : cases) {
    LOGFONTA font{};
    std::memset(font.lfFaceName, 'Q', sizeof font.lfFaceName);  // what the field held before
    qv::SetFaceName(font, c.face);
    // Starts as all zeros, and the comparison covers the full field, so old bytes left behind the
    // terminator would show.
    char expected[LF_FACESIZE] = {};
    std::memcpy(expected, c.stored.data(), c.stored.size());
    EXPECT_EQ(0, std::memcmp(font.lfFaceName, expected, sizeof expected)) << c.face;
  }
}

}  // namespace
