// What a tap on a building of the home board does: it harvests the farm or the lumber mill, opens the
// barrack's wheel, the raid, the shop, the mine cave, a boss, the magic tower, or the detail popup with the
// building's figures, its live production and the video offers. It also opens the treasure boxes of the map.
#pragma once

#include <functional>

#include "data/vocabulary/enums.h"
#include "data/vocabulary/item_type.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "services/widgets/font_pro.h"

class DragBlock;
class SpecialBuilding;

class UI_BuildingDetails : public engine::Component {
 public:
  static void Describe(engine::Type<UI_BuildingDetails>& type);
  void OnCreate() override;
  void OnDestroy() override;

  static void ShowDetail(ItemType buildingType, int level);
  static void ShowTreasureBox(DragBlock& box);
  // The open box's equipment draw; once the reveal is confirmed the box goes and the item comes home.
  static void OnClickTreasureBoxOnMap(DragBlock& box, SpecialBuilding& special);
  // Made from "Prefabs/KY_BuildingDetails" when missing, and kept for the scene.
  static UI_BuildingDetails& GetInstance();
  static void CheckIfRemoveExistingPanel();
  static void ClosePanelIfExist();

  void InitData(int level, ItemType buildingType);
  void ShowTreasureBoxInternal(DragBlock& box, int need);
  void HideBox();
  void OnClickExit();
  void OnClickHireHero();
  void OnClickAdsGetCoin();
  void OnClickAdsGetWood();
  void OnClickAdsGetBox();
  void Disable();
  void RefreshFarmTimer();
  void RefreshLumberTimer();
  void refreshDropBtn();

  // Harvest what the building has stocked, from 10 on.
  static bool CheckCollectingCoin();
  static bool CheckCollectingLumber();
  static void GetCoinFromFarm(int amount);
  static void GetWoodFromLumber(int amount);

  static inline engine::Ref<UI_BuildingDetails> instance;
  static inline bool isShow = false;

  engine::Ref<engine::Object> movingPart;
  engine::Ref<engine::ClipPlayer> animations;
  engine::Ref<engine::Image> buildingIcon;
  engine::Ref<FontPro> buildingLevelName, hpPoint, attackLabel;
  engine::Ref<engine::Object> castle, pier, barrack, farm, cave, fort, shop, lumber;
  engine::Ref<FontPro> islandLabel, adsIncom, capacityLabel, incomeLabel, boxCapacity, boxAddPerHour,
      adsLumber, lumberCapLabel, lumberIncome;
  engine::Ref<engine::Object> hpPart, farmPart, castlePart, pierPart, attackPart, lumberPart, lockedPart;
  // The castle is the heroes' home: its popup sends the player to the shop's heroes.
  engine::Ref<engine::Object> hireHeroButton;
  engine::Ref<FontPro> lockedStatement;
  engine::Ref<engine::Object> treasureBox;  // the picture of a treasure box
  engine::Ref<engine::Object> magicTower;   // the picture of a tower still to be built

 private:
  void HideAllParts();
  void ShowStock(ItemType building);
  // Asks for a video once per tap, however fast the taps come.
  void OfferVideo(KY_AdsType placement, std::function<void()> reward);

  int shownStock_ = -1;
  bool videoAsked_ = false;
};
