/*
 * Checks how a figure becomes text: it is rounded to one decimal, a zero before the point or after
 * it is dropped, and what rounds to zero is left empty.
 */
#include <gtest/gtest.h>

#include "meta/album/album_pages.h"

namespace {

TEST(AlbumFigures, AreWrittenWithAtMostOneDecimalAndNothingForNought) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0, ""},  {0.04f, ""}, {0.5f, ".5"},   {1.5f, "1.5"},     {1.8f, "1.8"},
               {2, "2"}, {40, "40"},  {12.96f, "13"}, {430.2f, "430.2"}, {-0.5f, "-.5"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(KY_Ablum_UnitCell::FormatStat(value), text) << value;
}

}  // namespace
