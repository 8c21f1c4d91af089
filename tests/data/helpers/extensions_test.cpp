/*
 * Checks the camera, parsing and bit helpers at the edges of their input.
 */
#include "data/helpers/extensions.h"

#include "support/engine_test.h"

using namespace engine;
using Extensions = EngineTest;

TEST_F(Extensions, FindsTheGroundInTheMiddleOfTheScreen) {
  // From height 20, pitch 45 meets the ground 20 further along z, at 24. A level camera never
  // meets it and gives the zero point.
  const struct {
    float height, pitch;
    Vec3 point;
  } cases[] = {
      {20, 90, {3, 0, 4}}, {20, 45, {3, 0, 24}}, {20, -90, {3, 40, 4}}, {0.5f, -90, {}}, {20, 0, {}},
  };
  for (const auto& c : cases) {
    const Ref<Object> eye =
        Spawn(Format("  position 3 {} 4\n  rotation {} 0 0\n  Camera nearClip=0.0001\n", c.height, c.pitch));
    EXPECT_THAT(ExtensionMethods_Camera::ScreenOnPlane(*eye->GetComponent<Camera>()), IsNear(c.point, 0.01f));
  }
}

TEST_F(Extensions, HandleTheEndsOfTheirRanges) {
  // 2147483648 is INT_MAX + 1. Failure gives -1, which callers cannot tell from a parsed "-1".
  for (const char* bad : {"", "12x", "2147483648"}) EXPECT_EQ(MyExtensions::ParseInt(bad), -1);
  EXPECT_EQ(MyExtensions::ParseInt("-20"), -20);
  EXPECT_EQ(MyExtensions::AddBit(std::int64_t{0}, 63), INT64_MIN);
  // Bit 31 is the sign, so clearing it in -1 leaves INT_MAX.
  EXPECT_EQ(MyExtensions::RemoveBit(-1, 31), INT_MAX);
  EXPECT_FALSE(MyExtensions::HasBit(-1, 32));
  EXPECT_TRUE(MyExtensions::HasOnlyLowestBits(-1, 32));
  EXPECT_FALSE(MyExtensions::HasOnlyLowestBits(0b1011u, 2));
}
