#include "memory.h"

#include <gtest/gtest.h>

TEST(AllocationRounding, SizesRoundToWholePagesFrom1024) {
  struct Case {
    uint32_t asked, allocated;
  } cases[] = {{0, 0},         {1000, 1000},   {1023, 1023},   {1024, 4096},
               {4096, 4096},   {4097, 8192},   {61440, 61440}, {61441, 65536},
               {65535, 65536}, {65537, 69632}, {100000, 102400}};
  for (const Case &c : cases) EXPECT_EQ(RoundedAllocationSize(c.asked), c.allocated) << c.asked;
}
