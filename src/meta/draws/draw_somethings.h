// The draws: what one draw of heroes or of equipment yields, and drawing again from the reveal for its price.
#pragma once

#include <vector>

#include "data/vocabulary/enums.h"
#include "data/vocabulary/records.h"
#include "engine/scene/component.h"

class KY_BuyChest;

class KY_DrawSomethings : public engine::Component {
 public:
  static void Describe(engine::Type<KY_DrawSomethings>& type);
  void OnCreate() override;
  void OnDestroy() override;

  // Made from "Prefabs/KY_DrawSomethings" when there is none; it stays hidden and only receives draws.
  static KY_DrawSomethings& instance();
  static bool exists() { return static_cast<bool>(_instance); }

  // Ten cards for the ten-card kinds, else one. Before the third tutorial step only the two first heroes come
  // out, and the one drawn becomes the first hero. A kind's weights do not steer which hero comes out.
  static std::vector<PairValue> ReturnDrawList(DrawTypeEnum type);
  // One piece of equipment, of the rarity that a roll in 0..99 gives for the kind.
  static std::vector<PairValue> ReturnDrawItemList(DrawTypeEnum type);
  static int RarityForRoll(DrawTypeEnum type, int roll);
  // The gems that a draw of the kind costs, when it is not paid by a video.
  static int Price(DrawTypeEnum type);

  // Starts a draw of the kind in the open reveal, or in a new one. Unless a video paid, the price is taken
  // first; a player who cannot pay is told so and keeps the draw on show.
  void DoDrawFunction(DrawTypeEnum type, bool isRedraw);

  static constexpr int SUPERDRAWGEM = 100;
  static constexpr int NORMALDRAWGEM = 50;

  static constexpr int kFirstHero = 70001;
  static constexpr int kSecondHero = 70002;
  static constexpr int kLastHero = 70005;

 private:
  static inline engine::Ref<KY_DrawSomethings> _instance;
};
