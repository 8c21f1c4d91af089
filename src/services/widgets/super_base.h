// Lists the parts of a template for an owner that needs no class for it. The owner says what each index
// means.
#pragma once

#include "engine/animation/clip_player.h"
#include "engine/render/model_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class SuperBase : public engine::Component {
 public:
  static void Describe(engine::Type<SuperBase>& type) {
    type.Field("myText", &SuperBase::myText)
        .Field("myImage", &SuperBase::myImage)
        .Field("myObj", &SuperBase::myObj)
        .Field("myAnim", &SuperBase::myAnim)
        .Field("myCanvasGroup", &SuperBase::myCanvasGroup)
        .Field("mySuperBase", &SuperBase::mySuperBase)
        .Field("myMeshRender", &SuperBase::myMeshRender)
        .Field("myValue", &SuperBase::myValue);
  }

  // Read these with at(), so that a template that lacks a part is an error and no crash.
  std::vector<engine::Ref<engine::Label>> myText;
  std::vector<engine::Ref<engine::Image>> myImage;
  std::vector<engine::Ref<engine::Object>> myObj;
  std::vector<engine::Ref<engine::ClipPlayer>> myAnim;
  std::vector<engine::Ref<engine::CanvasGroup>> myCanvasGroup;
  std::vector<engine::Ref<SuperBase>> mySuperBase;
  std::vector<engine::Ref<engine::ModelRenderer>> myMeshRender;
  int myValue = 0;
};
