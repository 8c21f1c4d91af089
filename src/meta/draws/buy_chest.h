// The draw reveal: the cards of one draw shown one by one, each hero's star bar filling with its gain, and
// the buttons to skip on, draw again and confirm. Only confirming writes the draw into the saved game.
#pragma once

#include <functional>
#include <vector>

#include "data/profile/saved_records.h"
#include "data/vocabulary/enums.h"
#include "data/vocabulary/records.h"
#include "engine/animation/animator.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "services/widgets/font_pro.h"
#include "services/widgets/super_base.h"

class KY_BuyChest : public engine::Component {
 public:
  using Action = std::function<void()>;

  static void Describe(engine::Type<KY_BuyChest>& type);
  void OnDestroy() override;

  // Opens a reveal from "Prefabs/KY_BuyChest" (heroes) or "Prefabs/KY_BuyChest_ITEM" (equipment). It is not
  // stored in `instance`; callers that share it do that.
  static engine::Ref<KY_BuyChest> Open(std::string_view path);

  void SetupSuper1();
  void SetupSuper10();
  void SetupNormal1();
  void SetupNormal10();
  void SetupFree();
  void SetupWeapon1(bool isEpic);

  // Starts the reveal of a draw, replacing the one on show.
  void GetData(std::vector<PairValue> allItems);
  void SetFromMasterShop() { isFromMasterShop = true; }

  void OnClickSkip();
  void OnClickDrawAgain();
  void OnClickReDrawAgainNew();
  void OnClickConfirm();

  // Writes the draw last started into the saved game, and saves.
  void ConfirmUpdateToSave();

  static inline engine::Ref<KY_BuyChest> instance;
  static inline std::vector<PairValue> lastDrawItems;

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Object> skipBtn;
  engine::Ref<SuperBase> drawAgainCost;
  engine::Ref<engine::Object> drawAgainVideo;
  engine::Ref<FontPro> boxLeftCount;
  engine::Ref<engine::Image> currentIcon;
  engine::Ref<engine::Image> cardFrame;  // takes the colour of the card's rarity
  engine::Ref<FontPro> currentName, currentRarity;
  std::vector<engine::Ref<SuperBase>> currentStar;
  engine::Ref<FontPro> currentStarExpText;
  engine::Ref<engine::Bar> currentStarExpFillBar;
  std::vector<engine::Ref<engine::Object>> item_disable;
  std::vector<engine::Ref<SuperBase>> saveItem;

  bool isFromMasterShop = false;
  Action closeCb;
  DrawTypeEnum drawType = DrawTypeEnum::SuperDraw_1;
  std::vector<PairValue> tempCurrentItems;
  engine::OrderedMap<int, GameItemStatus> tempHeroStatusMap;
  int _index = 0;
  int nextStep = 0;
  int tempFinalExp = 0;
  int tempNextStarNeedExp = 0;
  int tempFinalStar = 0;

  // Between the start of a draw and its first card, and while a video is asked for, nothing more is drawn.
  bool drawing() const { return drawing_; }
  bool closing() const { return closing_; }

  static constexpr float kFirstCardDelay = 0.75f;
  static constexpr float kBarDelay = 0.75f;
  static constexpr float kBarSeconds = 0.5f;
  static constexpr float kAutoAdvanceSeconds = 5;
  static constexpr float kSkipButtonDelay = 0.1f;

 private:
  void SetPrice(int gems);
  void ShowCard();
  void ShowBarAt(float value, int need, int star);
  void Advance();

  bool drawing_ = false;
  bool closing_ = false;
};
