/*
 * Pairs the public data members of the sea and the shore with the names that content uses for
 * them, so changing a string here breaks content that still has the old one.
 */
#include "engine/render/sea.h"

namespace engine {

void Sea::Describe(Type<Sea>& type) {
  type.Field("shallowColor", &Sea::shallowColor)
      .Field("color", &Sea::color)
      .Field("deepColor", &Sea::deepColor)
      .Field("shadowColor", &Sea::shadowColor)
      .Field("foamColor", &Sea::foamColor)
      .Field("opacity", &Sea::opacity)
      .Field("clarity", &Sea::clarity)
      .Field("extent", &Sea::extent);
}

void Shore::Describe(Type<Shore>& type) {
  type.Field("kind", &Shore::kind)
      .Field("size", &Shore::size)
      .Field("center", &Shore::center)
      .Field("radius", &Shore::radius)
      .Field("shallows", &Shore::shallows);
}

}  // namespace engine
