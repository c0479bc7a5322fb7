/*
 * Checks curves built in code, as polylines or as keys with tangents, and curves parsed from JSON
 * text. The built ones are sampled at times whose values can be worked out by hand. The parser
 * returns an empty optional for text it cannot use, and LogCapture must then hold a warning as
 * well.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

TEST(AnimationCurveTest, BarePointsMakeAPolyline) {
  const AnimationCurve curve = AnimationCurve::Polyline({{0, 0}, {0.5f, 1}, {1, 0}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 0);
}

TEST(AnimationCurveTest, HoldsItsEndValuesOutsideItsKeys) {
  const AnimationCurve curve = AnimationCurve::Polyline({{0.2f, 3}, {0.8f, 5}});
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 5);
  // A curve without keys has no end value to hold and gives 0.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, TangentsShapeHermiteSegments) {
  // Flat tangents at both ends: the smoothstep 3s^2 - 2s^3.
  const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
  // Slope 2 leaving the first key lifts the early part above the line.
  const AnimationCurve steep({{0, 0, 0, 2}, {1, 1, 0, 0}});
  // At s = 0.25 the start slope adds 2 * 0.140625 = 0.28125 to the flat curve's 0.15625, which
  // gives 0.4375.
  EXPECT_GT(steep.Evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(steep.Evaluate(1), 1);
}

TEST(AnimationCurveTest, ParsesBothJsonForms) {
  auto objectForm = AnimationCurve::FromJsonText(
      R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                   {"time": 0.5, "value": 1}, {"time": 1, "value": 0, "inTangent": 0, "outTangent": 0}]})");
  ASSERT_TRUE(objectForm.has_value());
  ASSERT_EQ(objectForm->Keys().size(), 3u);
  EXPECT_FLOAT_EQ(objectForm->Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(objectForm->Evaluate(1), 0);
  // The middle key took its neighbours' slopes: 2 coming in, -2 going out.
  EXPECT_FLOAT_EQ(objectForm->Keys()[1].inTangent, 2);
  EXPECT_FLOAT_EQ(objectForm->Keys()[1].outTangent, -2);

  // A pair is time and value; four numbers add the two tangents. The keys come back sorted by
  // time, so the one at 0 is in front.
  auto arrayForm = AnimationCurve::FromJsonText("[[1, 4], [0, 2, 0, 0]]");  // unsorted on purpose
  ASSERT_TRUE(arrayForm.has_value());
  EXPECT_FLOAT_EQ(arrayForm->Keys().front().time, 0);
  EXPECT_FLOAT_EQ(arrayForm->Evaluate(1), 4);
}

TEST(AnimationCurveTest, MalformedJsonIsRefusedWithALogLine) {
  // Tangents may be left out but a value may not, and a tangent of the wrong type refuses the
  // whole curve.
  const char* bad[] = {
      "not json",
      "{}",
      "[]",
      R"({"keys": 3})",
      R"([[0]])",
      R"([[0, "a"]])",
      R"({"keys": [{"time": 0}]})",
      R"({"keys": [{"time": 0, "value": 1, "inTangent": "x"}]})",
  };
  for (const char* text : bad) {
    LogCapture log;
    EXPECT_FALSE(AnimationCurve::FromJsonText(text).has_value()) << text;
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "animation curve")) << text;
  }
}

}  // namespace
}  // namespace eng
