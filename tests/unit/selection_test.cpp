// The selection list, picking, box selection and the highlights.
#include <gtest/gtest.h>

#include <vector>

#include "edit_maps.h"
#include "level/levels.h"
#include "objects/selection.h"
#include "shell/zel.h"

namespace {

std::vector<int> Numbers(SelPtr list) {
  std::vector<int> out;
  for (SelPtr cur = list; cur; cur = cur->next) out.push_back(cur->objnum);
  return out;
}

SelPtr ListOf(std::initializer_list<int16_t> numbers) {
  SelPtr list = nullptr;
  for (int16_t n : numbers) SelectObject(&list, n);
  return list;
}

}  // namespace

TEST(SelectionList, NewestFirstAndUnselectAnywhere) {
  SelPtr list = ListOf({3, 7, 0, 12});
  EXPECT_EQ(Numbers(list), (std::vector<int>{12, 0, 7, 3}));
  struct Case {
    int16_t gone;
    std::vector<int> left;
  } cases[] = {
      {0, {12, 7, 3}},   // middle
      {12, {7, 3}},      // head
      {3, {7}},          // tail
      {99, {7}},         // not held: unchanged
      {7, {}},           // last one
      {7, {}},           // on the empty list
  };
  for (const Case &c : cases) {
    UnSelectObject(&list, c.gone);
    EXPECT_EQ(Numbers(list), c.left) << "after removing " << c.gone;
  }
  EXPECT_EQ(list, nullptr);
}

TEST(SelectionList, IsSelectedAndForget) {
  SelPtr list = ListOf({5, 0, 9});
  for (int16_t n : {5, 0, 9}) EXPECT_EQ(IsSelected(list, n), 1) << n;
  for (int16_t n : {1, 4, 10, -1}) EXPECT_EQ(IsSelected(list, n), 0) << n;
  ForgetSelection(&list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(IsSelected(list, 5), 0);
  ForgetSelection(&list);  // on the empty list
  EXPECT_EQ(list, nullptr);
}

TEST(SelectionList, NegativeNumbersAreFatal) {
  SelPtr list = ListOf({2});
  FatalErrorTrap trap;
  try {
    SelectObject(&list, -1);
    ADD_FAILURE() << "SelectObject took -1";
  } catch (const FatalError &e) {
    EXPECT_STREQ(e.what(), "BUG: SelectObject called with -1");
  }
  try {
    UnSelectObject(&list, -5);
    ADD_FAILURE() << "UnSelectObject took -5";
  } catch (const FatalError &e) {
    EXPECT_STREQ(e.what(), "BUG: UnSelectObject called with -5");
  }
  EXPECT_EQ(Numbers(list), (std::vector<int>{2}));
  ForgetSelection(&list);
}

TEST(SelectionList, MaxObjectNumPerKind) {
  InstallMap(TwoRoomsMap());
  struct Case {
    int16_t kind;
    int expected;
  } cases[] = {
      {KIND_THING, NumThings - 1},     {KIND_LINEDEF, NumLineDefs - 1}, {KIND_SIDEDEF, NumSideDefs - 1},
      {KIND_VERTEX, NumVertexes - 1},  {KIND_SECTOR, 1},                {KIND_SEGMENT, 0},
      {KIND_SSECTOR, 0},               {KIND_NODE, -1},                 {KIND_REJECT, -1},
      {0, -1},                         {-3, -1},
  };
  for (const Case &c : cases) EXPECT_EQ(GetMaxObjectNum(c.kind), c.expected) << "kind " << c.kind;
  ForgetLevelData();
  EXPECT_EQ(GetMaxObjectNum(KIND_SECTOR), -1);
  EXPECT_EQ(GetMaxObjectNum(KIND_THING), -1);
}
