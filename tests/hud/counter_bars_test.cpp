/*
 * Runs the loot column and its floating numbers from the real prefabs and follows them through
 * time. The tests give the column its items, build the bars with SetItemBar, change a value and
 * then advance the clock to look at the text, the fill and the floating labels at chosen moments.
 * The bars and the floating numbers are separate objects that meet when a bar's gain is shown.
 */
#include "hud/bars/counter_bars.h"

#include "battle/feedback/value_display.h"
#include "engine/scene/world.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::ElementsAre;

class CounterBarsTest : public EngineTest {
 protected:
  // The assets have to be mounted before the prefabs can be instantiated from them.
  CounterBarsTest() {
    MountGameAssets();
    column = *Instantiate<QN_CanvasLeftTop>("Prefabs/QN_CanvasLeftTop");
    numbers = *Instantiate<QN_ValueDisplay2D>("Prefabs/QN_ValueDisplay2D", &column->object());
  }
  static std::string Number(const KY_LeftTopItemBar& bar) { return bar.coreValue->text(); }
  // The labels are a fixed set that is reused, so the inactive ones are skipped; their text is
  // left over or not yet set.
  std::vector<std::string> Floating() const {
    std::vector<std::string> texts;
    for (const Ref<QN_ValueDisplayLabel2D>& label : numbers->labels) {
      if (label->object().activeSelf()) texts.push_back(label->label->text());
    }
    return texts;
  }

  Ref<QN_CanvasLeftTop> column;
  Ref<QN_ValueDisplay2D> numbers;
};

TEST_F(CounterBarsTest, TheLootColumnHasABarForEachKindThatTheRaidOffersInItsOrder) {
  column->battleItems = {{ItemType::Gem, 12}, {ItemType::Wood, 0}, {ItemType::Rock, 40}};
  column->SetItemBar();
  Frames();
  EXPECT_FALSE(column->Star->object().activeSelf());
  ASSERT_THAT(column->itemTypeBar.keys(), ElementsAre(ItemType::Gem, ItemType::Wood, ItemType::Rock));
  std::vector<std::string> shown;
  // Wood, with a maximum of 0, keeps its entry in the map but its bar is inactive, so the map has
  // three keys and only two bars are shown.
  for (const auto& [item, bar] : column->itemTypeBar) {
    EXPECT_EQ(bar->itemType, item);
    if (!bar->object().activeSelf()) continue;
    EXPECT_TRUE(bar->itemIcon->sprite) << item;
    shown.push_back(Number(*bar));
  }
  EXPECT_THAT(shown, ElementsAre("0/12", "0/40")) << "a kind that the raid cannot give has no bar";

  // Called again, it builds the column anew.
  column->battleItems = {{ItemType::Gem, 5}};
  column->SetItemBar();
  Frames();
  EXPECT_THAT(column->itemTypeBar.keys(), ElementsAre(ItemType::Gem));
}

TEST_F(CounterBarsTest, ABarCountsToItsValueInHalfASecondAndFillsTowardsItsMaximum) {
  column->battleItems = {{ItemType::Rock, 40}};
  column->SetItemBar();
  KY_LeftTopItemBar& bar = *column->itemTypeBar.at(ItemType::Rock);
  Seconds(0.5f);
  bar.RefreshValue(25, true, true);
  // Half of the half second: the count must be under way but not finished, and the gain already
  // floats in green.
  Seconds(0.25f);
  const int halfway = std::stoi(Number(bar));
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 25);
  EXPECT_THAT(Floating(), ElementsAre("+25"));
  EXPECT_EQ(numbers->labels[0]->label->color, Color(0, 1, 0, 1));
  Seconds(0.25f);
  EXPECT_EQ(Number(bar), "25/40");
  // 25 of 40 is 0.625.
  EXPECT_FLOAT_EQ(bar.greenFill->value(), 0.625f);

  // The number then leaves its bar for the column's canvas, and stays where it is seen.
  const Vec3 seen = bar.coreValue->transform().position();
  // Only the parent may change here. If the number kept its local position under the new parent,
  // it would jump on the screen.
  Seconds(0.5f);
  EXPECT_EQ(bar.coreValue->object().parent().get(), &column->object());
  EXPECT_THAT(bar.coreValue->transform().position(), IsNear(seen));
  bar.RefreshValue(30, true, false);
  // Longer than the half second of counting, so the text has arrived. The earlier "+25" must be
  // gone by now as well.
  Seconds(0.6f);
  EXPECT_EQ(Number(bar), "30/40");
  EXPECT_THAT(Floating(), testing::IsEmpty()) << "a gain that asks not to be shown";
}

TEST_F(CounterBarsTest, WithEveryNumberShowingAFurtherOneIsDropped) {
  // Six labels exist, so 6 and 7 find none free. They are dropped, not queued: nothing turns up
  // once the first six have gone, and a new value gets a label at once.
  for (int i = 0; i < 8; ++i) numbers->ShowValue(true, i, Vec3(0), kWhite);
  Frames();
  EXPECT_THAT(Floating(), ElementsAre("0", "1", "2", "3", "4", "5"));
  Seconds(1);
  EXPECT_THAT(Floating(), testing::IsEmpty());
  numbers->ShowValue(true, "+9", Vec3(0), kWhite);
  EXPECT_THAT(Floating(), ElementsAre("+9"));
}

}  // namespace
