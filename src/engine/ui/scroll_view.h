// Windows onto something larger, moved by finger or wheel. A Mask on the same object hides the rest.
#pragma once

#include "engine/ui/pointer_events.h"

namespace engine {

class ScrollView : public Component, public DragHandler {
 public:
  static void Describe(Type<ScrollView>& type);
  void Validate() const override;
  void OnLateFrame(float dt) override;
  void OnDisable() override { velocity_ = Vec2(0); }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool WantsDrag(Vec2 direction) const override;
  bool CatchTouch() override;
  bool TakeWheel(float notches) override;

  // How far the view is from the content's left and top edges, and how far it can go.
  Vec2 offset() const;
  Vec2 range() const;
  // Jumps there, or as near as the range allows.
  void ScrollTo(Vec2 offset);
  // Puts an object of the content into the middle of the view.
  void ScrollTo(const Object& target);

  Ref<Object> content;  // a child
  bool horizontal = false;
  bool vertical = true;

 private:
  Vec2 axes() const { return Vec2(horizontal, vertical); }
  Vec2 Clamped(Vec2 offset) const { return glm::clamp(offset, Vec2(0), range()); }
  void SetOffset(Vec2 offset);
  void Coast(float seconds);

  bool dragging_ = false;
  Vec2 grip_{0};          // where the finger was, in the directions of the offset
  Vec2 pulledOffset_{0};  // where it would have taken the view without the resistance at the ends
  Vec2 lastOffset_{0};
  Vec2 velocity_{0};
};

// A vertical list of equal rows, of which only those in view exist. It sets the height of its content.
class RecyclingList : public ScrollView {
 public:
  using FillRow = std::function<void(Object& row, int index)>;

  static void Describe(Type<RecyclingList>& type);
  void Validate() const override;
  void OnLateFrame(float dt) override;

  // `fill` is called now for the rows in view and later for each that comes into view, on a used row.
  // A row that stays in view keeps its object.
  void Reload(int rowCount, FillRow fill);
  // Puts the row into the middle of the view.
  void ScrollToRow(int index);

  Ref<Object> row;        // cloned; a template, or an inactive object
  float rowHeight = 100;  // from one row to the next

 private:
  struct Slot {
    Ref<Object> object;
    int index = -1;
    bool filled = false;
  };

  void ShowRows();
  Slot& SlotFor(int index);

  int rowCount_ = 0;
  std::shared_ptr<FillRow> fill_;  // shared with a call in progress, which may reload
  bool filling_ = false;
  std::vector<Slot> slots_;
};

}  // namespace engine
