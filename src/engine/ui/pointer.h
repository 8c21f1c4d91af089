// What lies under a point of the screen, and the conversions between the screen and interface objects.
//
// An object on a canvas can be hit when it has a running PressHandler, DragHandler or TouchArea.
#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {

bool IsOverInterface(Vec2 screenPoint);
// The topmost first.
std::vector<Ref<Object>> InterfaceHits(Vec2 screenPoint);
// The topmost hit, or its nearest ancestor that handles presses. None when a press there would reach nobody.
Ref<Object> PressReceiver(Vec2 screenPoint);

// The pixels round the object's rectangle, seen through its canvas, or through the main camera when it is on
// none. Empty when no camera looks at it.
Rect ScreenRect(const Object& object);
// Where the object's pivot is seen.
std::optional<Vec2> ScreenPoint(const Object& object);
// The point of the object's plane that is seen at `screenPoint`; none when the plane is not seen there.
std::optional<Vec3> ScreenToWorld(const Object& object, Vec2 screenPoint);
std::optional<Vec2> ScreenToLocal(const Object& object, Vec2 screenPoint);

}  // namespace engine
