// The keys of the profile's countdowns and counters. Their numbers are saved: never change them.
#pragma once

#include "data/vocabulary/named_enum.h"

// clang-format off
// Each holds a start time, except that a hero's key holds the time at which the hero is restored.
NAMED_ENUM(KY_CountItem,
  None = 0, Campaign_StartDay = 1000, Shop_DailyGemAds = 2003, Shop_DailyWeaponSeeDate = 2004,
  Shop_EnhanceWeaponSeeDate = 2005, Shop_RandomHero = 2006, Daily_LoginStart = 3001,
  Building_Farm_CollectCoin = 4001, Building_Lumber_CollectCoin = 4002, LastSaveTime = 11000,
  LastLoginDay = 11001, LastWeekOpen = 11002,
  Hero1Restore = 70001, Hero2Restore, Hero3Restore, Hero4Restore, Hero5Restore, Hero6Restore, Hero7Restore,
  Hero8Restore, Hero9Restore);

// A counter that was never written reads 0.
NAMED_ENUM(UserIntMapId,
  // Claim masks of the season pass, 30 tiers to a mask
  BattlePass_Norm_Reward = 1000, BattlePass_Norm_Reward1, BattlePass_Norm_Reward2, BattlePass_Norm_Reward3,
  BattlePass_Norm_Reward4,
  BattlePass_Gold_Reward = 1100, BattlePass_Gold_Reward1, BattlePass_Gold_Reward2, BattlePass_Gold_Reward3,
  BattlePass_Gold_Reward4,
  // The shop's troop offers: template key, currency, whether bought
  Shop_TroopId_1 = 2111, Shop_TroopPay_1 = 2112, Shop_TroopBuyed_1 = 2113,
  Shop_TroopId_2 = 2121, Shop_TroopPay_2 = 2122, Shop_TroopBuyed_2 = 2123,
  Shop_TroopId_3 = 2131, Shop_TroopPay_3 = 2132, Shop_TroopBuyed_3 = 2133,
  Shop_5BoxAdsBuy = 2201,      // boxes taken for a video
  Shop_DailyGemAdsBuy = 2202,  // gem rewards taken today for a video
  Daily_LoginTake = 3001,      // claim mask of the login calendar
  EventWeek_Take = 3011,
  EventWeek_Progress = 3012,
  Shop_First_Gift = 8001,      // 1 once the shop building has been tapped
  // The shop's tool rows: bought today, daily maximum, level offered, currency
  Shop_Wood_Buy = 11101, Shop_Wood_Max, Shop_Wood_Lv, Shop_Wood_Pay,
  Shop_Stone_Buy = 11111, Shop_Stone_Max, Shop_Stone_Lv, Shop_Stone_Pay,
  Shop_Harmmer_Buy = 11121, Shop_Harmmer_Max, Shop_Harmmer_Lv, Shop_Harmmer_Pay,
  Shop_Telescope_Buy = 11131, Shop_Telescope_Max, Shop_Telescope_Lv, Shop_Telescope_Pay,
  Shop_Key_Buy = 11141, Shop_Key_Max, Shop_Key_Lv, Shop_Key_Pay,
  Shop_Scroll_Buy = 11151, Shop_Scroll_Max, Shop_Scroll_Lv, Shop_Scroll_Pay);

// The rows of the shop.
NAMED_ENUM(ShopItemId,
  ADS_GemDaily = 10001, IGI_Box01 = 20001, IGI_Box02 = 20002, IGI_Box03 = 20003, IGI_DailyWeapon = 20031,
  IGI_EnhanceWeapon = 20032, IGI_RandomHero = 20041, IGI_TroopsI = 20051, IGI_TroopsII = 20052,
  IGI_TroopsIII = 20053, IGI_Wood = 20101, IGI_Rock = 20102, IGI_Harmmer = 20103, IGI_Telescope = 20104,
  IGI_TreasureKey = 20105, IGI_Scroll = 20106, Coin_01 = 30401, Coin_02 = 30402, Coin_03 = 30403);
// clang-format on
