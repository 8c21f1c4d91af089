// PENDING: the drag, highlight and drop resolution of the board manager.
#include "board/grid/drag_block_manager.h"
#include "board/islands/island_block.h"
#include "board/items/drag_block.h"

using namespace engine;

void DragBlockManager::OnFrame(float /*dt*/) {}                                       // PENDING
void DragBlockManager::OnPickableTransformSelected(Object& /*pickableTransform*/) {}  // PENDING
void DragBlockManager::OnPickableMoving(Object& /*target*/) {}                        // PENDING
void DragBlockManager::OnPickableTransformDeSelected(Vec3 /*endPosition*/, Object& /*pickableTransform*/) {
}  // PENDING
void DragBlockManager::TriggerHighlightChain(DragBlock& /*block*/) {}                          // PENDING
void DragBlockManager::EnableHighlightInternal(DragBlock& /*item*/, bool /*hasAnimation*/) {}  // PENDING
Ref<Object> DragBlockManager::GetHighlight(IslandBlock& /*tile*/) { return nullptr; }          // PENDING
void DragBlockManager::AssignBuildingHighlight(DragBlock& /*item*/) {}                         // PENDING
void DragBlockManager::RemoveHighlight() {}                                                    // PENDING
void DragBlockManager::ActivateMovingHighlight(bool /*isActive*/, Vec3 /*position*/) {}        // PENDING
void DragBlockManager::ActivateMovingHighlight_Green(bool /*isActive*/, Vec3 /*position*/) {}  // PENDING
void DragBlockManager::DoStartDragFunction() {}                                                // PENDING
void DragBlockManager::DeDragMapAction() {}                                                    // PENDING
void DragBlockManager::MoveCamWhenDrag() {}                                                    // PENDING
