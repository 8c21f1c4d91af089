#include "meta/popups/quick_purchase.h"

#include <stdexcept>

#pragma GCC diagnostic ignored "-Wunused-parameter"

void KY_PopupBuyBox::Describe(engine::Type<KY_PopupBuyBox>& type) {}                             // PENDING
void KY_PopupBuyBox::OnDestroy() {}                                                              // PENDING
KY_PopupBuyBox& KY_PopupBuyBox::instance() { throw std::logic_error("pending"); }                // PENDING
void KY_PopupBuyBox::Setup() {}                                                                  // PENDING
void KY_PopupBuyBox::OnClickBuy1() {}                                                            // PENDING
void KY_PopupBuyBox::OnClickBuy2() {}                                                            // PENDING
void KY_PopupBuyBox::OnClickBuy3() {}                                                            // PENDING
void KY_PopupBuyBox::OnClickClose() {}                                                           // PENDING
void KY_PopupBuyBox::BuyBox(int gem, int boxNumber) {}                                           // PENDING
void KY_PopupBuyRes::Describe(engine::Type<KY_PopupBuyRes>& type) {}                             // PENDING
void KY_PopupBuyRes::OnDestroy() {}                                                              // PENDING
KY_PopupBuyRes& KY_PopupBuyRes::instance() { throw std::logic_error("pending"); }                // PENDING
void KY_PopupBuyRes::Setup(int prefabKey, int value, Action buyAction) {}                        // PENDING
void KY_PopupBuyRes::Setup(int itemType, int itemLv, int value, Action buyAction) {}             // PENDING
void KY_PopupBuyRes::OnClickBuy() {}                                                             // PENDING
void KY_PopupBuyRes::OnClickClose() {}                                                           // PENDING
void KY_PopupRestoreHero::Describe(engine::Type<KY_PopupRestoreHero>& type) {}                   // PENDING
void KY_PopupRestoreHero::OnFrame(float dt) {}                                                   // PENDING
void KY_PopupRestoreHero::OnDestroy() {}                                                         // PENDING
KY_PopupRestoreHero& KY_PopupRestoreHero::instance() { throw std::logic_error("pending"); }      // PENDING
void KY_PopupRestoreHero::SetTimer(DragBlock& hero, engine::Ticks endTime, Action endAction) {}  // PENDING
void KY_PopupRestoreHero::OnClickBuy() {}                                                        // PENDING
void KY_PopupRestoreHero::OnClickVideo() {}                                                      // PENDING
void KY_PopupRestoreHero::OnClickClose() {}                                                      // PENDING
