// Grouping of decimal digits in thousands.
#include <gtest/gtest.h>

#include "text/number_text.h"

namespace quilmar::text {
namespace {

TEST(NumberText, GroupsDigitsInThousands) {
  const struct {
    std::size_t n;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {65535, "65,535"}, {268954, "268,954"}, {1234567, "1,234,567"}};
  for (const auto& c : cases) EXPECT_EQ(group_thousands(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace quilmar::text
