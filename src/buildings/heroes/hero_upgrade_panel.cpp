#include "buildings/heroes/hero_upgrade_panel.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void KYUpgradeHero_ResGroup::Describe(engine::Type<KYUpgradeHero_ResGroup>& type) {}         // PENDING
RequirementRowOwner* KYUpgradeHero_ResGroup::Owner() { return {}; }                          // PENDING
void KYUpgradeHero2::Describe(engine::Type<KYUpgradeHero2>& type) {}                         // PENDING
void KYUpgradeHero2::OnFrame(float dt) {}                                                    // PENDING
void KYUpgradeHero2::OnDestroy() {}                                                          // PENDING
engine::Ref<KYUpgradeHero2> KYUpgradeHero2::GetInstance(ItemType heroType) { return {}; }    // PENDING
void KYUpgradeHero2::CreateUpgradePanel(DragBlock& hero) {}                                  // PENDING
engine::Ref<KYUpgradeHero2> KYUpgradeHero2::GetTargetPanel(DragBlock& block) { return {}; }  // PENDING
bool KYUpgradeHero2::CheckIfCanUseForUpgrade(DragBlock& resource, HeroList& heroes, bool dataOnly) {
  return false;
}  // PENDING
void KYUpgradeHero2::HighlightAllHero() {}                          // PENDING
void KYUpgradeHero2::ShowItemAllHero() {}                           // PENDING
void KYUpgradeHero2::OnEndDragAll(KYUpgradeHero2* skip) {}          // PENDING
void KYUpgradeHero2::SetVisualAll(bool isShow) {}                   // PENDING
bool KYUpgradeHero2::CheckIfCanNeedFill() { return false; }         // PENDING
void KYUpgradeHero2::FillUpgradeResource(DragBlock& soul) {}        // PENDING
void KYUpgradeHero2::FillData(DragBlock& hero) {}                   // PENDING
void KYUpgradeHero2::OnClickDetail() {}                             // PENDING
void KYUpgradeHero2::OnClickDetailExit() {}                         // PENDING
void KYUpgradeHero2::OnClickStart() {}                              // PENDING
void KYUpgradeHero2::OnClickUpgrade() {}                            // PENDING
void KYUpgradeHero2::Exit() {}                                      // PENDING
void KYUpgradeHero2::TriggerHeroItem(bool isHeroItem) {}            // PENDING
void KYUpgradeHero2::OnDragMoving(bool isCompleted) {}              // PENDING
void KYUpgradeHero2::OnEndDrag() {}                                 // PENDING
void KYUpgradeHero2::OpenHeroItem() {}                              // PENDING
void KYUpgradeHero2::Refresh(int souls) {}                          // PENDING
void KYUpgradeHero2::RunPostHeroUpgrade() {}                        // PENDING
void KYUpgradeHero2::DestroyAll() {}                                // PENDING
void KYUpgradeHero::Describe(engine::Type<KYUpgradeHero>& type) {}  // PENDING
void KYUpgradeHero::OnCreate() {}                                   // PENDING
void KYUpgradeHero::OnDestroy() {}                                  // PENDING
bool KYUpgradeHero::CheckIfCanUseForUpgrade(DragBlock& resource, KYUpgradeHero2::HeroList& heroes,
                                            bool dataOnly) {
  return false;
}  // PENDING
void KYUpgradeHero::FillUpgradeResource(DragBlock& hero, DragBlock& soul) {}  // PENDING
void KYUpgradeHero::RunPostHeroUpgrade() {}                                   // PENDING
void KYUpgradeHero::ShowAndUpgradeHero(DragBlock& hero, int targetLevel) {}   // PENDING
