#include "buildings/heroes/hero_details.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void UI_HeroDetails::Describe(engine::Type<UI_HeroDetails>& type) {}                  // PENDING
void UI_HeroDetails::OnCreate() {}                                                    // PENDING
void UI_HeroDetails::OnDestroy() {}                                                   // PENDING
void UI_HeroDetails::OnClickHero(DragBlock& hero) {}                                  // PENDING
UI_HeroDetails& UI_HeroDetails::GetInstance() { throw std::logic_error("pending"); }  // PENDING
void UI_HeroDetails::Refresh() {}                                                     // PENDING
void UI_HeroDetails::ClosePanelIfExist() {}                                           // PENDING
void UI_HeroDetails::InitHero(int heroID) {}                                          // PENDING
void UI_HeroDetails::SetHeroItem(const GameItemStatus& status) {}                     // PENDING
void UI_HeroDetails::OnClickHeroItem(int id) {}                                       // PENDING
void UI_HeroDetails::OnClickExit() {}                                                 // PENDING
void UI_HeroDetails::ExitOnly() {}                                                    // PENDING
void QN_ArmyLabel::Describe(engine::Type<QN_ArmyLabel>& type) {}                      // PENDING
void QN_ArmyLabel::FillData(int level, const GameArmy& army) {}                       // PENDING
void QN_TroopLabels::Describe(engine::Type<QN_TroopLabels>& type) {}                  // PENDING
void QN_TroopLabels::FillData(const GameArmy& army) {}                                // PENDING
