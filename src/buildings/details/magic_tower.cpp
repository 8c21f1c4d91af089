#include "buildings/details/magic_tower.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void UI_MagicItem::Describe(engine::Type<UI_MagicItem>& type) {}                    // PENDING
void UI_MagicItem::Init() {}                                                        // PENDING
void UI_MagicItem::OnClickToggle() {}                                               // PENDING
void UI_MagicTower::Describe(engine::Type<UI_MagicTower>& type) {}                  // PENDING
void UI_MagicTower::OnCreate() {}                                                   // PENDING
void UI_MagicTower::OnDestroy() {}                                                  // PENDING
UI_MagicTower& UI_MagicTower::GetInstance() { throw std::logic_error("pending"); }  // PENDING
void UI_MagicTower::Init() {}                                                       // PENDING
void UI_MagicTower::RefreshData() {}                                                // PENDING
void UI_MagicTower::OnClickHide() {}                                                // PENDING
