/*
 * Tells the type descriptions of Atmosphere and Light which name stands for which field. Those of
 * Atmosphere are inherited from SceneLook, so a field added there must be listed here too to be
 * described.
 */
#include "engine/render/lighting.h"

namespace engine {

void Atmosphere::Describe(Type<Atmosphere>& type) {
  type.Field("ambientSky", &Atmosphere::ambientSky)
      .Field("ambientGround", &Atmosphere::ambientGround)
      .Field("ambientIntensity", &Atmosphere::ambientIntensity)
      .Field("fog", &Atmosphere::fog)
      .Field("fogColor", &Atmosphere::fogColor)
      .Field("fogStart", &Atmosphere::fogStart)
      .Field("fogEnd", &Atmosphere::fogEnd)
      .Field("sky", &Atmosphere::sky)
      .Field("shadowDistance", &Atmosphere::shadowDistance);
}

void Light::Describe(Type<Light>& type) {
  type.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("shadows", &Light::shadows);
}

}  // namespace engine
