#include "buildings/barrack/barrack_wheel.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void BarrackManager::Describe(engine::Type<BarrackManager>& type) {}                            // PENDING
void BarrackManager::OnCreate() {}                                                              // PENDING
void BarrackManager::OnDestroy() {}                                                             // PENDING
BarrackManager& BarrackManager::GetInstance() { throw std::logic_error("pending"); }            // PENDING
void BarrackManager::Init(bool hasNewCard, int newCardNumber) {}                                // PENDING
void BarrackManager::ClosePanelIfExist(bool resumeUI) {}                                        // PENDING
void BarrackManager::OnRotate(engine::Vec2 rectDiff) {}                                         // PENDING
void BarrackManager::ShowNewCard() {}                                                           // PENDING
void BarrackManager::ShowGreatJob() {}                                                          // PENDING
void BarrackManager::OnClickExitNewFormula() {}                                                 // PENDING
void BarrackManager::OnClickExitPanel() {}                                                      // PENDING
void BarrackCard::Describe(engine::Type<BarrackCard>& type) {}                                  // PENDING
void BarrackCard::OnFrame(float dt) {}                                                          // PENDING
void BarrackCard::Init(int number, int itemKey, int currentBarrackLv) {}                        // PENDING
void BarrackCard::SetLock(bool isLock, int index, bool isLockedByBarrack, int reqLvOrItems) {}  // PENDING
void BarrackCard::SetupAtkType(bool isLock, int type) {}                                        // PENDING
void BarrackCard::UnlockCard() {}                                                               // PENDING
void BarrackCard::NotifySlogan() {}                                                             // PENDING
void BarrackCard::PlayUnveilCard() {}                                                           // PENDING
void BarrackCard::PlayFallback() {}                                                             // PENDING
void BarrackCard::OnClickAttackType() {}                                                        // PENDING
void BarrackCard::OnPointerDown(const engine::PointerEvent& event) {}                           // PENDING
void BarrackCard::OnDrag(const engine::PointerEvent& event) {}                                  // PENDING
void BarrackCard::OnPointerUp(const engine::PointerEvent& event) {}                             // PENDING
