/*
 * Tells the engine which component types the game has, so that content files can name them, and
 * clears static state that a former run may have left. RegisterGameComponents is called by
 * MountGame before the assets folder is mounted and before the first scene is loaded, so nothing
 * here may rely on a component instance or on content. It resets the statics first, then registers
 * the types area by area, and in the HUD and Meta parts also makes static ListenFor calls. The
 * includes supply the declarations: a type listed without one stops the build.
 */
#include "app/game_components.h"

#include "battle/arena/arena_cards.h"
#include "battle/arena/arena_manager.h"
#include "battle/defence/defence_manager.h"
#include "battle/defence/defence_picker.h"
#include "battle/deploy/deploy_bar.h"
#include "battle/feedback/combat_feedback.h"
#include "battle/feedback/value_display.h"
#include "battle/field/field_pieces.h"
#include "battle/field/loot_container.h"
#include "battle/field/projectile.h"
#include "battle/maps/battle_map.h"
#include "battle/maps/camera_fit.h"
#include "battle/maps/island_placeholder.h"
#include "battle/overlay/camera_canvas.h"
#include "battle/prepare/ready_go.h"
#include "battle/prepare/ready_go_slot.h"
#include "battle/result/finish.h"
#include "battle/scene/battle_manager.h"
#include "battle/ship/ship_point.h"
#include "battle/spells/spells.h"
#include "battle/units/battle_unit.h"
#include "board/boxes/drop_boxes.h"
#include "board/effects/map_effects.h"
#include "board/grid/drag_block_manager.h"
#include "board/input/board_touch.h"
#include "board/islands/island_block.h"
#include "board/islands/island_sets.h"
#include "board/islands/merge_score.h"
#include "board/items/drag_block.h"
#include "board/items/item_factory.h"
#include "board/master/game_master.h"
#include "board/master/scene_changer.h"
#include "board/startup/start_up.h"
#include "buildings/barrack/barrack_wheel.h"
#include "buildings/details/building_details.h"
#include "buildings/details/building_indicator.h"
#include "buildings/details/magic_tower.h"
#include "buildings/heroes/hero_details.h"
#include "buildings/heroes/hero_upgrade_panel.h"
#include "buildings/panel/building_panel.h"
#include "buildings/tutorial/tutorial_upgrade_bars.h"
#include "buildings/upgrade/upgrade_camera.h"
#include "buildings/upgrade/upgrade_succeed_overlay.h"
#include "data/profile/tutor_flags.h"
#include "data/save/save_data_manager.h"
#include "engine/scene/component.h"
#include "hud/bars/counter_bars.h"
#include "hud/developer/test_panels.h"
#include "hud/overlay/overlay_game_ui.h"
#include "hud/rating/rate_dialog.h"
#include "hud/settings/game_settings.h"
#include "hud/tutorial/dialog_story.h"
#include "hud/tutorial/first_hero.h"
#include "hud/tutorial/tutor_hand.h"
#include "hud/tutorial/tutor_manager.h"
#include "meta/adviser/adviser.h"
#include "meta/album/album.h"
#include "meta/album/album_pages.h"
#include "meta/daily/daily_reward.h"
#include "meta/draws/buy_chest.h"
#include "meta/draws/draw_somethings.h"
#include "meta/gift/welcome_gift.h"
#include "meta/pass/battle_pass.h"
#include "meta/popups/level_popups.h"
#include "meta/popups/quick_purchase.h"
#include "meta/ranking/ranking_change_data.h"
#include "meta/ranking/sim_ranking.h"
#include "meta/shop/master_shop.h"
#include "platform/advertising/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/batching/quillmesh.h"
#include "platform/consent/app_tracking.h"
#include "platform/haptics/super_vibration.h"
#include "platform/kit/animation_hooks.h"
#include "platform/kit/motion.h"
#include "platform/kit/on_enable_actions.h"
#include "platform/kit/randomisers.h"
#include "platform/kit/scene_loading.h"
#include "platform/kit/spawners.h"
#include "platform/kit/test_aids.h"
#include "platform/kit/trigger_behaviours.h"
#include "platform/look/environment.h"
#include "platform/look/moving_texture.h"
#include "platform/notifications/local_notifications.h"
#include "platform/quality/super_quality.h"
#include "platform/screen/device_class.h"
#include "platform/screen/main_camera.h"
#include "platform/watchdog/watchdog_glue.h"
#include "services/animation/animator_helpers.h"
#include "services/animation/tween_color.h"
#include "services/clock/countdown_label.h"
#include "services/clock/game_clock.h"
#include "services/images/image_manager.h"
#include "services/images/item_icon.h"
#include "services/notices/big_title.h"
#include "services/notices/gain_panel.h"
#include "services/notices/loading_covers.h"
#include "services/notices/notice_lines.h"
#include "services/notices/question_boxes.h"
#include "services/notices/toast.h"
#include "services/sound/sound_handler.h"
#include "services/texts/game_language_manager.h"
#include "services/texts/text_labels.h"
#include "services/widgets/click_effect.h"
#include "services/widgets/counting_label.h"
#include "services/widgets/font_pro.h"
#include "services/widgets/font_ui.h"
#include "services/widgets/super_base.h"

// A component takes up to three edits here: its header among the includes, its name in the list of
// its area and, where it keeps static state or listens for events, a line among the resets or the
// ListenFor calls. The whole function runs once for each MountGame, not once for each process.
void RegisterGameComponents() {
  using engine::RegisterComponents;

  // A run begins as a new process does, also where one follows another in the same process: what the last
  // one's lessons and screens left in the statics goes with it.
  TutorFlags::Reset();
  // These flags are reached through their classes, as there is no instance yet to ask. A further
  // static flag that a run must find cleared belongs next to them, since a static keeps its value
  // when a second run starts in the same process.
  KY_MasterShop::opened = false;
  KY_DailyReward::opened = false;
  KY_BattlePass::opened = false;

  // Data
  RegisterComponents<SaveDataManager>();

  // Services
  RegisterComponents<QN_TimeUtils, UITimer>();
  // The types are template arguments, so a misspelt or undeclared name fails at compile time and
  // not when a scene loads. The opposite slip is silent: a component left out of the lists still
  // compiles, and content that names it finds no registered type.
  RegisterComponents<GameLanguageManager, GameTextLoader, LanguageHelper, LanguageScanner>();
  // SoundHandler is also used from code: a duel card plays its touch sound through
  // SoundHandler::instance and stays silent while that is null.
  RegisterComponents<SoundHandler, FontPro, FontUI, UIClickEffect>();
  RegisterComponents<QN_BlockNotification, QN_MiddleJumpNotice, QN_BlockQuestionNotice, RV_SuperMsg>();
  RegisterComponents<QN_BlockLoading, RV_LoadingOverlay, QN_BlockGainNotice, KY_BigTitle>();
  RegisterComponents<QN_ImageManager, KY_ItemIcon, CountingLabel, SuperBase>();
  RegisterComponents<TweenColor, PreserveAnimatorOnDisable, CustomAnimatorRandom, AnimatorHandler>();

  // Board
  RegisterComponents<SystemMasterStart, DontDestroyManager, GameStartUpManager, RV_MapManager, GameMaster>();
  RegisterComponents<DragBlockManager, DragBlock, DragBlockFactory, BoardPickable>();
  RegisterComponents<TouchCamera, BoardPicking, BoardTouchInput>();
  RegisterComponents<IslandBlock, SpecialBuilding, BuildingBlock, IslandBlock_Mother, IslandFreeUnlocks>();
  RegisterComponents<IslandMilestone, MyIslandFlag, MergeScoreManager, DropItemManager, DropBoxItem>();
  RegisterComponents<KY_MapFlyText, KY_BuildingFloat_DeadHero, KY_Drop, KY_DropObject,
                     KY_OnAwakeCreateModel>();
  RegisterComponents<SuperOnAwakeCreateMapObject, SuperOnEnableParentCurrentMap>();

  // Buildings
  RegisterComponents<UpgradeCamera, Overlay_UpgradeSucceed>();
  RegisterComponents<UI_BuildingDetails, UI_MagicTower, UI_MagicItem, BuildingIndicator>();
  RegisterComponents<BarrackManager, BarrackCard>();
  // Names that differ by a digit or a suffix, such as KYBuildingManager and KYBuildingManager3 or
  // KYUpgradeHero and KYUpgradeHero2, are separate types, and each has its own entry.
  RegisterComponents<KYBuildingManager, KYBuilding_BarLite, KYBuildingTutorialBar, BuildingBannerLite,
                     TutorialBarFace>();
  RegisterComponents<KYUpgradeHero_ResGroup, KYUpgradeHero2, KYUpgradeHero, UI_HeroDetails, QN_ArmyLabel,
                     QN_TroopLabels>();
  RegisterComponents<KYBuildingManager3, KYBuildingManager3_ResGroup, KYBuildingManager3_UpgradePreview,
                     KYBuildingManagerHolder>();

  // Battle
  RegisterComponents<KY_ShipPoint, QN_ValueDisplay2D, QN_ValueDisplayLabel2D>();
  // KY_AStarBase is what the duel looks for on a freshly placed unit of either side. An opponent's
  // unit without it is destroyed again; a player's unit without it still flies in, but gets no
  // target, no bar and no link to its card.
  RegisterComponents<KY_BattleManager, KY_AStarBase, KY_Enemy, KY_Hero_Attack, KY_CharacterAnimatorSuper,
                     KY_EnemyBattleItemHelper>();
  // KY_ReadyGoSlot serves the duel too: each of the player's cards holds one as iconSlot to show
  // the picture of its unit.
  RegisterComponents<KY_ReadyGoBattleManager, KY_ReadyGoSlot, RaidButton, MineButton>();
  RegisterComponents<KY_DefenceManager, KY_ReadyGoDefenceManager, KY_ReadyGoDefenceSlot>();
  // KY_PvpManager is where the parts of the duel meet. KY_PvpAI enters itself there in OnCreate if
  // the place is free, and between them the opponent and the player's cards take the spawn points,
  // buildings and ship from it. The AI, the bar and the card publish their fields as strings in
  // Describe, so renaming such a string breaks content that uses the old one.
  RegisterComponents<KY_PvpManager, KY_PvpBattleUI, KY_PvpStartUI, KY_PvpEndUI, KY_PvpDoubleCube, KY_PvpAI,
                     KY_PvpSpawnHeroManager, KY_PvpSpawnHeroSlot>();
  // The KY_PvpSpawnHero bar and card above do not derive from the pair here but straight from
  // engine::Component, so a change to one pair does not carry over to the other. KY_SpawnPoint is
  // shared: the duel's opponent places its units at such points.
  RegisterComponents<KY_SpawnHeroManager, KY_SpawnHeroSlot, KY_SpawnPoint>();
  RegisterComponents<KY_CameraCanvas, KY_BattleOverlayCanvas, KY_Finish, KY_FinishItem>();
  // The duel leans on several of these: QN_WorldSpaceCanvas supplies the parent object for its
  // units and the ship that jumps, QN_HPBar the bars on unit and card, and ShakeCameraElastic the
  // shake on landing.
  RegisterComponents<QN_HPBar, QN_ValueDisplay3D, QN_ValueDisplayLabel, QN_WorldSpaceCanvas,
                     ShakeCameraElastic, GhostEffect, CameraShakeLoot, QN_Slash>();
  RegisterComponents<KY_Wall, KY_BattleResources, BossTarget, BattleProtection, KY_BattleItem,
                     ProjectileMover, OwnSideModel>();
  RegisterComponents<KY_MagicSkillManager, QN_MagicSkillSlot, QN_MagicSkillBase, KY_MagicRangeDamage,
                     KY_MagicRangeAddHp, KY_MagicSpawnArmy, KY_MagicExit, ForceTarget, HealTarget,
                     MoveSkillButton>();
  RegisterComponents<SuperOnAwakeBattleIslandBlock, BattleMapGrid, BattleCameraFit>();

  // HUD
  RegisterComponents<OverlayGameUI, KY_UIUXMother, KY_LeftTopItemBar, QN_CanvasLeftTop>();
  RegisterComponents<GX_TutorManager, GX_TutorHand, GX_DialogStory, GX_FreeFirstDraw, GX_ChooseCharacter>();
  RegisterComponents<KY_Setting, KY_CloudCell, RV_Rate>();
  // A static call, made while the game is being mounted, so it needs no RV_Rate in a scene and is
  // done before LoadBootScene runs.
  RV_Rate::ListenForRequests();
  // The test and developer components stand in the list without a condition, so they are
  // registered in each build that contains this function.
  RegisterComponents<TestUI, ForTest_UIMain, FollowTargetTest, DeveloperPanels>();

  // Meta
  RegisterComponents<KY_PopupBuyBox, KY_PopupBuyRes, KY_PopupRestoreHero>();
  RegisterComponents<KY_DrawSomethings, KY_BuyChest>();
  RegisterComponents<KY_LevelUpPop, KY_NextLevel, KY_PowerPopup>();
  RegisterComponents<KY_GiftManager>();
  // The shop appears in three places in this function: its opened flag is reset at the top, its
  // types are registered here and its listener for new days is started below. The battle pass
  // follows the same pattern, so renaming or removing either means changing all three.
  RegisterComponents<KY_MasterShop, KY_MasterShopCell>();
  RegisterComponents<KY_Adviser>();
  RegisterComponents<KY_DailyReward, KY_DailyRewardCell>();
  // Ablum is the spelling of the declared types; changing it in this list alone would not compile.
  RegisterComponents<KY_Ablum, KY_AblumCell, KY_Ablum_MatCell, KY_Ablum_UnitCell, KY_AblumStage>();
  RegisterComponents<KY_BattlePass, KY_BattlePassCell>();
  RegisterComponents<QN_SimRanking, QN_SimRankingScrollController, QN_SimRankingCellView>();
  RegisterComponents<KY_RankingChangeData, KY_CountryFlagIcon>();
  // Five static calls close this part: one for levels, two for new days and two for progress. They
  // need no instance and come before the first scene is loaded. A second run in the same process
  // makes them again, along with the registrations.
  KY_LevelUpPop::ListenForLevels();
  KY_PopupBuyBox::ListenForNewDays();
  KY_MasterShop::ListenForNewDays();
  KY_Adviser::ListenForProgress();
  KY_BattlePass::ListenForProgress();

  // Platform
  RegisterComponents<SuperQualityV2, SuperQuality_Resolution, SuperQuality_UIDisabler,
                     SuperQualityV2_Destroyer>();
  // SuperQuality and SuperQualityV2 are separate types that stand side by side, so content has to
  // name the exact one it means. Dropping one family from the list would leave the content that
  // uses it without its types.
  RegisterComponents<SuperQualityV2_ArrayDestroyer, SuperQualityV2_ArrayEnabler, SuperQualityV2_Disable,
                     SuperQualityV2_DisableMeshRenderer, MaxQuality, SuperQuality, SuperFPS, SuperPreload>();
  // This is the one entry written with a namespace; the other types are global names.
  RegisterComponents<Tessel::Quillmesh>();
  RegisterComponents<MainCamera, MasterCameraHolder, SuperFollowCamera, SuperCanvasScaler,
                     SuperCanvasScalerV2>();
  // No device check is made here: the variants for phone and tablet are registered together in
  // each run.
  RegisterComponents<CanvasScaler_IphoneOrIpad, CanvasScalerV2_IphoneOrIpad, IphoneOrIpad_Enable,
                     iPadCameraFOV, MainCamera_IphoneOrIpad, SuperMoveCanvas_Iphone, SuperMoveCanvas_Ipad,
                     SuperUIRatio, OnEnableWorldScale1InCanvas>();
  // The five SuperChangeShadowColor types differ in name by the last digit alone, and the first of
  // them has none. Each is a type of its own with its own entry.
  RegisterComponents<SuperEnvironment, SuperChangeEnvironment, SuperChangeEnvironment_NoInstance,
                     SuperChangeAmbientFogColor, SuperChangeFakeFog, SuperChangeShadowColor,
                     SuperChangeShadowColor2, SuperChangeShadowColor3, SuperChangeShadowColor4,
                     SuperChangeShadowColor5>();
  RegisterComponents<SuperChangeEnvironment_AssignMaterial, SuperChangeEnvironment_AssignMultiMaterial,
                     SuperChangeUIColor>();
  RegisterComponents<MovingTexture, MovingTexture_CustomName, MovingTexture_NormalMap, MovingTexture_Sine,
                     MovingTexture_X, SwitchTransparentMat, SwitchTransparentMat_Array>();
  RegisterComponents<SuperOnEnableLoadScene, SuperEnableByTime_GameStart, SuperIfNotEditorDestroy,
                     SuperExternalLink>();
  RegisterComponents<SuperAwakeDisable, SuperAwakeDisableMeshRenderer, SuperAwakeTransparentImage,
                     SuperOnEnableDestroy, SuperOnEnableDisableObject, SuperOnEnableEnableObject>();
  RegisterComponents<SuperAnimatorSetFloat, SuperAnimatorTrigger, SuperAnimatorTrueFalse, SuperPlaySound,
                     SuperDelayDisableAndEnable, TransformPositionYDestroy>();
  RegisterComponents<AutoEnableAndDisableObjectWhenEnter, AutoEnableAndDisableRepeatable, SuperFunGenerator1,
                     SuperOnTriggerDisable3D, SuperOnEnableTrigger, SuperOnTriggerDestroy,
                     SuperOnTriggerEnableDisable, SuperOnTriggerSetTrigger, SuperOnTriggerSetBool>();
  // The advertising, analytics and notification types are only made known here. No static call
  // goes with them, unlike the rating dialog and the popups above.
  RegisterComponents<OneAdsManager, MyAdwell, MyDataAnalytics, MyMobileLocalNotification>();
  RegisterComponents<AppTrackingService, NoANR, SuperVibration>();
  RegisterComponents<SuperAwakeEnableByChance, SuperAwakeRandomFlipX, SuperOnEnableRandomFlipZ,
                     SuperAwakeRandomRotate, SuperOnEnableRandomRotate, SuperRandomRotate,
                     SuperRandomRotate_90Degree, SuperRandomRotate_Child, SuperRandomScale>();
  RegisterComponents<SuperRandomEnableObject, SuperRandomEnableObjectAndReverseDisable, SuperRandomText,
                     SuperSkinGenerator>();
  RegisterComponents<RotateObject, RotateY, SuperForeverRotateY0, SuperUpdateFollowPosition,
                     SuperUpdateFollowPositionXY, SuperLootAtForward, SuperMoveLoop, SuperSimpleGlidework,
                     SuperDragRotate, SuperMoveUI>();
  RegisterComponents<SuperAnimationOnOffObject, DisableAnimation, EnableDisableCollider,
                     SuperIfEnablePlayAnimation, SuperOnMouseDownPlayAnimation, SuperPauseAnimation,
                     SuperPauseAnimator, SuperPauseParticle, SuperSetLayerWeight, SuperNoFunction,
                     AutoDestroyPS>();
  // SuperCreater is spelled this way in its declaration as well, and the entry has to match it.
  RegisterComponents<SuperCreater, SuperParticleEmitter, SuperOnEnableParticleEmitter,
                     SuperOnEnablePrefabGenerator, SuperOnEnableRandomPrefabGenerator, SuperDestroyer,
                     SelfDestroyer, SelfDisabler>();
  RegisterComponents<SuperGizmo, SuperQuickTest, SuperTextTest>();
}
