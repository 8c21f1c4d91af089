// PENDING: merge, swap, sale and auto-merge of the board manager.
#include "board/grid/drag_block_manager.h"
#include "board/items/drag_block.h"

using namespace engine;

bool DragBlockManager::MergeFunction(DragBlock& /*movingBlock*/, DragBlock& /*onBlockItem*/) {
  return false;
}  // PENDING
void DragBlockManager::SwapItems(DragBlock& /*movingBlock*/, DragBlock& /*onBlockItem*/) {}  // PENDING
void DragBlockManager::AutoMergeItem() {}                                                    // PENDING
void DragBlockManager::AutoMergeAllItemByType(ItemType /*itemType*/) {}                      // PENDING
bool DragBlockManager::CheckCanSell(int /*itemKey*/) { return false; }                       // PENDING
void DragBlockManager::CheckCanSellObj() {}                                                  // PENDING
void DragBlockManager::DoSellFunction() {}                                                   // PENDING
