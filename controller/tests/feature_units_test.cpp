/*
 * Checks that CFeatureUnits keeps one unit per type and hands back the very object put in, with
 * each instance holding units of its own.
 */
#include "controller/feature_units.h"

#include <gtest/gtest.h>

namespace {
struct Lamps {
  int id = 0;
};
struct Wheels {
  int id = 0;
};
}  // namespace

TEST(FeatureUnits, EachClassFindsItsOwnUnitInEachSet) {
  Lamps lamps_one{1}, lamps_two{2};
  Wheels wheels{3};
  CFeatureUnits one, two;
  one.Put(lamps_one);
  one.Put(wheels);
  two.Put(lamps_two);

  EXPECT_EQ(&one.Get<Lamps>(), &lamps_one);
  EXPECT_EQ(&one.Get<Wheels>(), &wheels);
  EXPECT_EQ(&two.Get<Lamps>(), &lamps_two) << "a second console keeps units of its own";
}
