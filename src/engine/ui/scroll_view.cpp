/*
 * Scrolls by moving the content inside the view, and shows long lists with a few reused rows. The
 * offset is not stored but read from the content's position. During a drag, OnDrag moves the
 * content and OnLateFrame measures its speed; once the finger is gone, OnLateFrame coasts on with
 * that speed, brakes past an end and springs back. RecyclingList adds a step after each scroll or
 * reload that gives the rows in view an object and hides the rest.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/frame_time.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

// Rates are per second, lengths and speeds in units of the interface.
constexpr float kFriction = 2.5f;
constexpr float kBrake = 30;  // beyond an end
constexpr float kSpring = 12;
constexpr float kSpeedSmoothing = 25;
constexpr float kRestSpeed = 5;
constexpr float kCatchSpeed = 150;  // faster than this, a touch only stops the view
constexpr float kMaxStretch = 240;
constexpr float kWheelStep = 110;

// The offset grows to the right and downwards.
const Vec2 kOffsetAxes(1, -1);

// Starts at half the pull and approaches kMaxStretch without reaching it: a pull of 240 shows as
// 240 * 240 / 720 = 80.
Vec2 Resisted(Vec2 pull) { return pull * kMaxStretch / (glm::abs(pull) + 2 * kMaxStretch); }

}  // namespace

void ScrollView::Describe(Type<ScrollView>& type) {
  type.Field("content", &ScrollView::content)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical);
}

void ScrollView::Validate() const {
  if (!content || content->parent().get() != &object()) throw std::runtime_error("`content` must be a child");
}

void ScrollView::OnLateFrame(float) {
  // Unscaled time keeps lists moving while the game's time is slowed or stopped; the cap keeps a
  // long frame from becoming a leap.
  const float seconds = std::min(frameTime().unscaledDelta, frameTime().maximumDelta);
  if (!content || seconds <= 0) return;
  if (!dragging_) return Coast(seconds);
  const Vec2 speed = (offset() - lastOffset_) / seconds;
  // The old speed keeps exp(-25 / 60), about 66 %, in a frame of 1/60 s, and the smoothing is the
  // same at any frame rate. A finger that rests before lifting lets the speed fade, so the view is
  // not flung.
  velocity_ = Lerp(speed, velocity_, std::exp(-kSpeedSmoothing * seconds));
  lastOffset_ = offset();
}

void ScrollView::Coast(float seconds) {
  Vec2 at = offset() + velocity_ * seconds;
  const Vec2 inside = Clamped(at);
  for (const int axis : {0, 1}) {
    const float beyond = std::clamp(at[axis] - inside[axis], -kMaxStretch, kMaxStretch);
    velocity_[axis] *= std::exp(-(beyond == 0 ? kFriction : kBrake) * seconds);
    if (std::abs(velocity_[axis]) < kRestSpeed) velocity_[axis] = 0;
    // From 60 beyond an end, a frame of 1/60 s leaves 60 * exp(-0.2), about 49. The last 0.1 is
    // dropped so that the view comes to rest exactly at its end.
    at[axis] = inside[axis] + (std::abs(beyond) < 0.1f ? 0 : beyond * std::exp(-kSpring * seconds));
  }
  SetOffset(at);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // Starts from where the finger was before this frame's move, as OnDrag follows in the same frame
  // and applies that move.
  const auto local = ScreenToLocal(object(), event.position - event.delta);
  if (!content || !local) return;
  dragging_ = true;
  grip_ = *local * kOffsetAxes;
  lastOffset_ = offset();
  // Undoes the resistance, so that a view that is caught beyond an end does not jump.
  const Vec2 beyond = lastOffset_ - Clamped(lastOffset_);
  // The inverse of Resisted: 80 beyond gives 80 * 480 / 160 = 240. The lower limit of 1 avoids
  // dividing by zero at full stretch.
  const Vec2 slack = glm::max(kMaxStretch - glm::abs(beyond), Vec2(1));
  pulledOffset_ = Clamped(lastOffset_) + beyond * 2.0f * kMaxStretch / slack;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const auto local = ScreenToLocal(object(), event.position);
  if (!dragging_ || !content || !local) return;
  // `pulledOffset_` gathers the finger's travel without resistance; applying resistance to an
  // offset already resisted would compound it in each frame.
  pulledOffset_ += std::exchange(grip_, *local * kOffsetAxes) - *local * kOffsetAxes;
  const Vec2 inside = Clamped(pulledOffset_);
  SetOffset(inside + Resisted(pulledOffset_ - inside));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  dragging_ = false;
  // Otherwise the measured speed stays for Coast to use.
  if (event.canceled) velocity_ = Vec2(0);
}

bool ScrollView::WantsDrag(Vec2 direction) const {
  return std::abs(direction.x) > std::abs(direction.y) ? horizontal : vertical;
}

// Any touch stops the view, but only one that stops a fast view is kept from pressing what lies
// below.
bool ScrollView::CatchTouch() { return Length(std::exchange(velocity_, Vec2(0))) > kCatchSpeed; }

bool ScrollView::TakeWheel(float notches) {
  if (!content) return false;
  if (!dragging_) ScrollTo(offset() - notches * kWheelStep * (vertical ? Vec2(0, 1) : Vec2(1, 0)));
  // Also true during a drag, when nothing scrolls, so that the wheel does not move a view further
  // up.
  return true;
}

// Compares the top left corners: content whose top is 50 above the view's top has an offset of 50.
// The content's local position is in the view's space only because it is a direct child, as
// Validate demands. An axis that does not scroll reads 0.
Vec2 ScrollView::offset() const {
  const Rect view = transform().rect();
  const Rect rect = content->transform().rect();
  const Vec2 corner = Vec2(content->transform().localPosition()) + Vec2(rect.min.x, rect.max.y);
  return (Vec2(view.min.x, view.max.y) - corner) * kOffsetAxes * axes();
}

Vec2 ScrollView::range() const {
  return glm::max(content->transform().size() - transform().size(), Vec2(0)) * axes();
}

void ScrollView::ScrollTo(Vec2 offset) {
  // Rows that were added in this frame count too.
  if (const Ref<Layout> layout = content->GetComponent<Layout>(); layout && layout->running())
    layout->Apply();
  velocity_ = Vec2(0);
  // Both are reset so that a jump during a drag is not measured as speed and the drag goes on from
  // the new place.
  lastOffset_ = pulledOffset_ = Clamped(offset);
  SetOffset(pulledOffset_);
}

void ScrollView::ScrollTo(const Object& target) {
  // Changes no place by intent, but applies the content's layout and stops the motion, so that the
  // target is measured where it will stay.
  ScrollTo(offset());
  const Vec3 middle = target.transform().TransformPoint(Vec3(target.transform().rect().center(), 0));
  const Vec2 seenAt(transform().InverseTransformPoint(middle));
  ScrollTo(offset() + (seenAt - transform().rect().center()) * kOffsetAxes);
}

void ScrollView::SetOffset(Vec2 wanted) {
  const Vec2 step = (offset() - wanted) * kOffsetAxes * axes();
  if (Length(step) < 1e-3f) return;
  content->transform().SetAnchoredPosition(Vec2(content->transform().anchoredPosition()) + step);
}

void RecyclingList::Describe(Type<RecyclingList>& type) {
  type.Base<ScrollView>().Field("row", &RecyclingList::row).Field("rowHeight", &RecyclingList::rowHeight);
}

void RecyclingList::Validate() const {
  ScrollView::Validate();
  if (!row) throw std::runtime_error("a RecyclingList needs a `row`");
  if (rowHeight < 1) throw std::runtime_error("`rowHeight` must be at least 1");
}

void RecyclingList::OnLateFrame(float dt) {
  ScrollView::OnLateFrame(dt);
  ShowRows();
}

void RecyclingList::Reload(int rowCount, FillRow fill) {
  rowCount_ = std::max(rowCount, 0);
  // A new pointer for each reload lets ShowRows notice one made from within the function it is
  // calling.
  fill_ = std::make_shared<FillRow>(std::move(fill));
  for (Slot& slot : slots_) slot.filled = false;
  // Read before the resize, which can shift the content's top edge about its pivot.
  const Vec2 before = offset();
  content->transform().SetSize({content->transform().size().x, rowHeight * rowCount_});
  ScrollTo(before);
  ShowRows();
}

void RecyclingList::ScrollToRow(int index) {
  // Puts the row's middle at the view's middle: row 10 of height 100 in a view of 500 gives 1050 -
  // 250 = 800.
  ScrollTo(Vec2(0, (index + 0.5f) * rowHeight - transform().size().y / 2));
  ShowRows();
}

void RecyclingList::ShowRows() {
  // `filling_` blocks re-entry when `fill` itself reloads or scrolls, since the loop below still
  // holds a reference into `slots_`.
  if (!content || rowHeight < 1 || filling_) return;
  std::erase_if(slots_, [](const Slot& slot) { return !slot.object; });
  // With an offset of 250, a view of 400 and rows of 100, rows 2 to 6 are shown; `end` is 7.
  const int first = std::max(RoundToInt(std::floor(offset().y / rowHeight)), 0);
  const int end = std::min(RoundToInt(std::ceil((offset().y + transform().size().y) / rowHeight)), rowCount_);
  for (Slot& slot : slots_) {
    if (slot.index < first || slot.index >= end) slot = {slot.object};
  }
  // After a reload from within `fill`, the rest waits for the next frame.
  const std::shared_ptr<FillRow> fill = fill_;
  // The local `fill` also keeps the running function alive when a reload replaces `fill_`.
  for (int index = first; index < end && fill == fill_; ++index) {
    Slot& slot = SlotFor(index);
    // Marked before the call, so that a reload from within `fill` can clear the mark and have this
    // row filled again.
    if (std::exchange(slot.filled, true)) continue;
    Object& shown = *slot.object;
    Transform& place = shown.transform();
    place.SetAnchors({place.anchorMin().x, 1}, {place.anchorMax().x, 1});
    const float middle = -(index + 0.5f) * rowHeight;
    // Taking away the rectangle's centre makes the row land in the same place whatever its pivot:
    // row 3 of height 100 is centred 350 below the top.
    place.SetAnchoredPosition(Vec2(place.anchoredPosition().x, middle - place.rect().center().y));
    shown.SetActive(true);
    filling_ = true;
    Guard([&] { (*fill)(shown, index); });
    filling_ = false;
  }
  // Hidden last, so that an object reused in this pass is not switched off and on again.
  for (const Slot& slot : slots_) {
    if (slot.index < 0) slot.object->SetActive(false);
  }
}

// Prefers the slot that already shows this row, which keeps its contents, then a free one, and
// instantiates another only when neither exists.
RecyclingList::Slot& RecyclingList::SlotFor(int index) {
  auto slot = std::ranges::find(slots_, index, &Slot::index);
  if (slot == slots_.end()) slot = std::ranges::find(slots_, -1, &Slot::index);
  Slot& found = slot != slots_.end() ? *slot : slots_.emplace_back(Slot{Instantiate(*row, content)});
  found.index = index;
  return found;
}

}  // namespace engine
