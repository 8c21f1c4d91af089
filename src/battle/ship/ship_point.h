// The ship at its mooring, on the home islands and in battle.
#pragma once

#include "engine/scene/component.h"

class KY_ShipPoint : public engine::Component {
 public:
  static void Describe(engine::Type<KY_ShipPoint>& type) {
    type.Field("parentHere", &KY_ShipPoint::parentHere);
  }

  // Carries the ship; the cut-scenes turn it to where the ship sails.
  engine::Ref<engine::Object> parentHere;
};
