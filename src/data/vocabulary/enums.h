// The enumerations that several parts of the game share. Their numbers are saved: never change them.
#pragma once

#include "data/vocabulary/named_enum.h"

// clang-format off
// The battle spells.
NAMED_ENUM(MagicEnum, None = 0, FireBallMagic = 1, RangeAddHpMagic = 2, MagicSpawnArmy = 3, MagicExit = 4);

// The kinds of draw.
NAMED_ENUM(DrawTypeEnum,
  SuperDraw_1 = 0, SuperDraw_10 = 1, NormalDraw_1 = 2, NormalDraw_10 = 3, FreeDraw_1 = 4, WeaponDraw_1 = 5,
  WeaponEnhanceDraw_1 = 6);

// What the season pass and the adviser's tasks count.
NAMED_ENUM(PassType,
  None = 0, KillEnemy = 1, KillCastle = 2, LootCoin = 3, MergeItem = 4, LootWood = 5, MergeTroop = 6);

// Where an advertisement was asked for.
NAMED_ENUM(KY_AdsType,
  None = 0, Shop_BoxI = 1, Shop_BoxII = 2, Shop_AdsGem = 3, Shop_AdsBox = 4, Reward_Daily = 5,
  Shop_BuyTroop = 6, Shop_BuyTool = 7, Shop_DailyWeapon = 8, Shop_EnhanceWeapon = 9, Shop_RandomHero = 10,
  LumberGetWood = 11, FarmGetCoin = 12, PierGetBox = 13, RestoreHero = 14, IntantMagic = 15,
  FinishDouble = 16, AutoMerge = 17, Shop_AdsCoin = 18, Refresh_Task = 19, Double_TaskReward = 20,
  SpeedUpDropBox = 21);

// The languages of the text catalogue.
NAMED_ENUM(LanguageType,
  NoSetting = -1, English = 0, ChineseTraditional = 1, ChineseSimplified = 2, Portuguese = 3, Russian = 4,
  French = 5, Spanish = 6, Thai = 7, Japanese = 8, Korean = 9, German = 10, Italian = 11, Vietnamese = 12,
  Indonesian = 13, Filipino = 14, Persian = 99);

// The flags of the ranking. Each name is a sprite under "Sprite/Country/".
NAMED_ENUM(AllCountryEnum,
  Icon_Flag_world = 0, Icon_Flag_Chn = 1, Icon_Flag_Deu = 2, Icon_Flag_Eng = 3, Icon_Flag_Esp = 4,
  Icon_Flag_Fra = 5, Icon_Flag_Gre = 6, Icon_Flag_Ina = 7, Icon_Flag_Ita = 8, Icon_Flag_Jpn = 9,
  Icon_Flag_Kor = 10, Icon_Flag_Pol = 11, Icon_Flag_Pra = 12, Icon_Flag_Prt = 13, Icon_Flag_Rou = 14,
  Icon_Flag_Rus = 15, Icon_Flag_Swe = 16, Icon_Flag_Tha = 17, Icon_Flag_Tur = 18, Icon_Flag_Twn = 19,
  Icon_Flag_Ukr = 20, Icon_Flag_USA = 21);

// The event weeks of the year.
NAMED_ENUM(EventWeekType,
  None = 0, ThanksGiving = 1, Christmax_HappyNewYear = 2, Anniversary = 3, Liberday = 4, LunarNewYear = 5,
  ValentinesDay = 6, WomensDay = 7, WhiteDay = 8, AprilFoolsDay = 9, Easter = 10, GoldenWeek = 11,
  MothersDay = 12, BuddhasDay = 13, DragonBoatFestival = 14, FathersDay = 15, HerosGift1 = 16,
  SummerHoliday1 = 17, HerosGift2 = 18, SummerHoliday2 = 19, MoonFestival = 20, Halloween = 21,
  HerosGift3 = 22, HerosGift4 = 23, KiteFestival = 24, SpecialOffer = 25, LanternFestival = 26,
  ComedyFestival = 27, Sunfest = 28, HerosGift5 = 29, MemorialDay = 30, NewHandDay = 999);

// The tutorial's stories. Each value is the text id of the first line.
NAMED_ENUM(StoryKey,
  StartSummon = 100000, StoryBeing = 100010, TeachDragAndMerge = 100100, TeachBuildCastle = 100200,
  TeachBuildFarm = 100300, TeachUseButtonDropBox = 100400, TeachBuildBattleShip = 100500,
  TeachBuildArmy = 100600, TeachUpgradeArmy = 100610, TeachRaidNow = 100620, TeachUpgradeHero = 100800,
  FinishTutorial = 100900, FinishFarming = 100910, IntroduceCave = 100920, SeeTreasureBox = 100930,
  FoundTreasureBox = 100940, MagicRelicAppear = 100950, KilledFirstBoss = 100960, IntroFortDefend = 100970,
  IntroFirstHeroItem = 100980);

// How fast a simulated player's score grows.
NAMED_ENUM(SimPlayerHardworking, Level0 = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Level5 = 5);

// What opens a milestone island or shows a building marker.
NAMED_ENUM(UnlockRequirement,
  None = 0, UnlockTile = 1, IntroStep = 2, KillTarget = 3, CastleLevel = 4, BuildingLevel = 5);

// Each name is the key of a stored preference.
NAMED_ENUM(QN_PlayerPType, PP_Language = 0, PP_ScreenRotate = 1);
// clang-format on
