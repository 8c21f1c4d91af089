/*
 * Tells the engine which component types the interface is built from, and settles the interface
 * each frame: canvases are fitted before the layouts run, because layouts measure rectangles that
 * can depend on the size of the canvas above.
 */
#include "engine/ui/interface.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"

namespace engine {

void RegisterInterface() {
  RegisterComponents<Canvas, CanvasScaler, CanvasGroup, Mask, Image, Label>();
  RegisterComponents<HorizontalLayout, VerticalLayout, GridLayout, LayoutItem, FitText>();
  RegisterComponents<TouchArea, PressEvents, DragEvents>();
  RegisterComponents<Button, Bar, Slider, ScrollView, RecyclingList, TextField>();
}

void LayOutInterface() {
  Active<Canvas>().ForEach([](Canvas& canvas) { canvas.Fit(); });
  ApplyLayouts();
}

}  // namespace engine
