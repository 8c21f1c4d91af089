// One value in the scene that clips move, and the rest value that they move it from.
#pragma once

#include "engine/animation/clip.h"
#include "engine/model/model.h"
#include "engine/scene/component.h"

namespace engine {

// All who animate the same value share one Property, so that none takes another's motion for the rest value.
class Property {
 public:
  // Null when the object lacks the component or the limb.
  static std::shared_ptr<Property> Of(Object& object, const PropertyName& name);

  Property(Entity& holder, PropertyName name);

  const PropertyName& name() const { return name_; }
  // Whatever anything but a clip has set since the last Write becomes the rest value.
  void NoticeChanges();
  const Vec4& rest() const { return rest_; }
  // As of the last Write or NoticeChanges.
  const Vec4& value() const { return value_; }
  // Does nothing once the holder is gone.
  void Write(const Vec4& value);

 private:
  Vec4 Read(const Entity& holder) const;
  Vec3* FindLimbValue(Entity& holder);

  Ref<Entity> holder_;  // the ModelRenderer for a limb, else the component or object
  PropertyName name_;
  Vec4 rest_{0};
  Vec4 value_{0};
  Vec4 seen_{kInfinity};  // what Read gave when value_ was set
  Asset<Model> model_;
  int limb_ = -1;  // in that model
};

}  // namespace engine
