#include "battle/ship/ship_point.h"

#include "services/widgets/super_base.h"

using namespace engine;

void KY_ShipPoint::Describe(Type<KY_ShipPoint>& type) {
  type.Field("noShip", &KY_ShipPoint::noShip)
      .Field("parentHere", &KY_ShipPoint::parentHere)
      .Field("cameraHere", &KY_ShipPoint::cameraHere)
      .Field("shipMove", &KY_ShipPoint::shipMove)
      .Field("shipStartPoint", &KY_ShipPoint::shipStartPoint)
      .Field("shipLeavePoint", &KY_ShipPoint::shipLeavePoint)
      .Field("animatorHere", &KY_ShipPoint::animatorHere)
      .Field("blurCamera", &KY_ShipPoint::blurCamera)
      .Field("shipOnlyCamera", &KY_ShipPoint::shipOnlyCamera)
      .Field("blurCanvasAnimation", &KY_ShipPoint::blurCanvasAnimation)
      .Field("shipOnlyCanvas", &KY_ShipPoint::shipOnlyCanvas)
      .Field("shipOnlyImage", &KY_ShipPoint::shipOnlyImage)
      .Field("shipPopupText", &KY_ShipPoint::shipPopupText);
}

void KY_ShipPoint::OnStart() {}
