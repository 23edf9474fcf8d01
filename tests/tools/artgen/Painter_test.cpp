/*
 * Draws small pictures from JSON steps and checks single pixels of the result. A test's steps are
 * wrapped into a source with sourceWith, parsed and drawn in memory by drawOnly, and then sampled
 * through pixelAt, which converts Cairo's premultiplied pixels to plain colours. Broken steps take
 * the same path through drawingError, which returns the message instead of a canvas. Sample points
 * mostly lie well inside or outside a shape, so smoothed edges do not disturb the comparison.
 */
#include "Painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ArtError.h"
#include "ArtGenerator.h"
#include "ArtSource.h"

using artgen::ArtError;
using artgen::ArtGenerator;
using artgen::ArtSource;
using artgen::Canvas;

namespace {

struct Pixel {
    int r, g, b, a;
};

// Straight colour of a pixel of the canvas.
Pixel pixelAt(const Canvas& canvas, int x, int y) {
    cairo_surface_t* surface = cairo_get_target(canvas.context());
    // Cairo may hold back drawing, so it has to be flushed before the pixel memory is read
    // directly.
    cairo_surface_flush(surface);
    // The stride is counted in bytes and may be larger than the width times four, so the row is
    // found with a byte pointer before it is read as 32-bit pixels.
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    const int a = static_cast<int>(argb >> 24);
    // Colours are stored multiplied by alpha, so they are divided by it again, with half of alpha
    // added for rounding. A stored 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. A clear
    // pixel has no colour to recover and would divide by zero, so it gives 0.
    auto channel = [&](int shift) {
        const int premultiplied = static_cast<int>((argb >> shift) & 0xff);
        return a == 0 ? 0 : (premultiplied * 255 + a / 2) / a;
    };
    return {channel(16), channel(8), channel(0), a};
}

// A source with one picture of 20 × 20 whose steps are `steps`, and `recipes`.
std::string sourceWith(const std::string& steps, const std::string& recipes = "{}") {
    return R"({"recipes": )" + recipes +
           R"(, "pictures": [{"name": "p.png", "size": [20, 20], "draw": )" + steps + "}]}";
}

// The generator's output folder is a dummy, since the canvas is returned and looked at in memory.
// The first picture is the one drawn, so the text must hold at least one.
Canvas drawOnly(const std::string& text) {
    ArtSource source = ArtSource::parse(text, "test.json");
    ArtGenerator generator("unused");
    return generator.draw(source, source.pictures().front());
}

std::string drawingError(const std::string& text) {
    try {
        drawOnly(text);
    } catch (const ArtError& error) {
        return error.what();
    }
    return "(no error)";
}

// A difference of 2 per channel is allowed, because blending and undoing the premultiplied alpha
// both round.
void expectPixel(const Canvas& canvas, int x, int y, Pixel expected, const char* what) {
    Pixel p = pixelAt(canvas, x, y);
    EXPECT_NEAR(p.r, expected.r, 2) << what;
    EXPECT_NEAR(p.g, expected.g, 2) << what;
    EXPECT_NEAR(p.b, expected.b, 2) << what;
    EXPECT_NEAR(p.a, expected.a, 2) << what;
}

}  // namespace

TEST(Painter, FillsStrokesAndOutlinesShapes) {
    Canvas canvas = drawOnly(sourceWith(R"([
        {"op": "rect", "x": 5, "y": 5, "w": 10, "h": 10, "fill": "#ff0000", "outline": "#0000ff",
         "outlineWidth": 2},
        {"op": "ellipse", "cx": 10, "cy": 10, "r": 2, "fill": [0, 255, 0, 128]}])"));
    expectPixel(canvas, 7, 7, {255, 0, 0, 255}, "inside the rectangle");
    // The fill starts at x = 5 and the outline is 2 wide outside it, so it covers x from 3 to 5
    // and pixel 3 is fully blue.
    expectPixel(canvas, 3, 10, {0, 0, 255, 255}, "on the outline, outside the fill");
    expectPixel(canvas, 1, 1, {0, 0, 0, 0}, "outside everything");
    // Half-transparent green over red leaves about half of both, so the test asks for a good share
    // of each rather than an exact mix.
    Pixel centre = pixelAt(canvas, 10, 10);
    EXPECT_GT(centre.g, 100) << "the half-transparent circle over the red";
    EXPECT_GT(centre.r, 100);
}

TEST(Painter, ClipsGroupsAndRepeatsSteps) {
    Canvas canvas = drawOnly(sourceWith(R"([
        {"op": "group", "clip": {"op": "rect", "w": 10, "h": 20}, "draw": [
          {"op": "rect", "w": 20, "h": 20, "fill": "#ffffff"}]},
        {"op": "repeat", "count": 4, "draw": [
          {"op": "rect", "x": "12 + i*2", "y": 0, "w": 1, "h": 1, "fill": "#00ff00"}]}])"));
    // The white rectangle covers the whole canvas, so a clear pixel at x = 15 can only come from
    // the clip, which ends at x = 10.
    expectPixel(canvas, 5, 10, {255, 255, 255, 255}, "inside the clip");
    expectPixel(canvas, 15, 10, {0, 0, 0, 0}, "outside the clip");
    // i counts from 0 to 3 and puts one-pixel squares at x = 12, 14, 16 and 18, which leaves the
    // odd columns clear.
    for (int x : {12, 14, 16, 18})
        expectPixel(canvas, x, 0, {0, 255, 0, 255}, "repeated");
    for (int x : {13, 15, 17, 19})
        expectPixel(canvas, x, 0, {0, 0, 0, 0}, "between repeats");
}

TEST(Painter, RecipeValuesComeFromTheUseThenTheCallerThenTheDefaults) {
    const std::string recipes = R"({"dot": {"params": {"color": "#ff0000", "x": 1},
        "draw": [{"op": "rect", "x": "x", "y": 0, "w": 1, "h": 1, "fill": "$color"}]}})";
    // The recipe is drawn at three places, one for each source of its colour. The "let" comes
    // after the first use, so that one still gets the default red; the later two run with the
    // caller's blue in scope, and the last overrides it with its own green.
    Canvas canvas = drawOnly(sourceWith(R"([
        {"op": "use", "recipe": "dot"},
        {"op": "let", "values": {"color": "#0000ff"}},
        {"op": "use", "recipe": "dot", "params": {"x": 3}},
        {"op": "use", "recipe": "dot", "params": {"x": 5, "color": "#00ff00"}}])",
                                        recipes));
    expectPixel(canvas, 1, 0, {255, 0, 0, 255}, "the default colour");
    expectPixel(canvas, 3, 0, {0, 0, 255, 255}, "the caller's colour wins over the default");
    expectPixel(canvas, 5, 0, {0, 255, 0, 255}, "the use's own colour wins over both");
}

TEST(Painter, TextIsDrawn) {
    Canvas canvas = drawOnly(sourceWith(R"([
        {"op": "text", "text": "8", "x": 10, "y": 10, "size": 18, "align": "center",
         "valign": "middle", "fill": "#ffffff", "outline": "#000000"}])"));
    int inked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            inked += pixelAt(canvas, x, y).a > 128;
    // A loose lower limit instead of an exact count, since the shape of the digit depends on the
    // font.
    EXPECT_GT(inked, 40);
    EXPECT_EQ(pixelAt(canvas, 0, 0).a, 0) << "centred, away from the corner";
}

TEST(Painter, NamesThePlaceAndTheProblemOfABrokenStep) {
    struct BrokenCase {
        std::string steps;
        std::string message;
    };
    // The start shared by most messages; a case continues it with the step's index. In the nested
    // case a valid ellipse comes first, so the group has index 1 and its own list starts again at
    // draw[0].
    const std::string at = "test.json: pictures[0] \"p.png\" draw[";
    const BrokenCase cases[] = {
        {R"([{"op": "circel", "r": 3}])", at + "0] (circel): unknown step \"circel\""},
        {R"([{"op": "rect", "w": 1, "h": 1, "fill": "#f00", "colour": 1}])",
         at + "0] (rect): unknown key \"colour\""},
        {R"([{"op": "rect", "w": 1, "h": 1}])", at + "0] (rect): draws nothing"},
        {R"([{"op": "rect", "w": 1, "fill": "#f00"}])", at + "0] (rect): needs \"h\""},
        {R"([{"op": "rect", "w": 1, "h": 1, "fill": "#ff00zz"}])", "is not a colour"},
        {R"([{"op": "path", "d": "M 0 0 X 3", "fill": "#fff"}])", "unknown command \"X\""},
        {R"([{"op": "use", "recipe": "nothing"}])", at + "0] (use): unknown recipe \"nothing\""},
        {R"([{"op": "ellipse", "r": 2, "fill": "#fff"}, {"op": "group", "draw": [
             {"op": "rect", "w": "W * wide", "h": 1, "fill": "#fff"}]}])",
         at + "1] (group) draw[0] (rect): cannot read expression \"W * wide\": unknown name"},
        {R"([{"op": "repeat", "count": 1e9, "draw": []}])", "\"count\" must be from 0 to 10000"},
        {R"(["rect"])", at + "0]: a step is an object with an \"op\""},
    };
    for (const auto& c : cases) {
        const std::string message = drawingError(sourceWith(c.steps));
        EXPECT_NE(message.find(c.message), std::string::npos)
            << "got:      " << message << "\nexpected: " << c.message;
    }
}

// The recipe calls itself with nothing to end it, so drawing must stop at a limit and name the
// recipe. A recipe that does end may use itself, as the "fork" test shows.
TEST(Painter, StopsARecipeThatUsesItself) {
    const std::string message = drawingError(sourceWith(
        R"([{"op": "use", "recipe": "loop"}])", R"({"loop": [{"op": "use", "recipe": "loop"}]})"));
    EXPECT_NE(message.find("does \"loop\" use itself?"), std::string::npos) << message;
}

TEST(Painter, ATintCoversOnlyWhatItsGroupDrew) {
    Canvas canvas = drawOnly(sourceWith(R"([
        {"op": "rect", "w": 20, "h": 4, "fill": "#0000ff"},
        {"op": "group", "tint": "#ffffff80", "draw": [
          {"op": "rect", "x": 0, "y": 10, "w": 10, "h": 10, "fill": "#ff0000"}]},
        {"op": "group", "tint": "none", "draw": [
          {"op": "rect", "x": 12, "y": 10, "w": 8, "h": 10, "fill": "#00ff00"}]}])"));
    // White at alpha 128 covers half of the red: red stays 255, while green and blue rise from 0
    // to 128. The clear parts inside the group must not become white.
    expectPixel(canvas, 5, 15, {255, 128, 128, 255}, "red washed half white");
    expectPixel(canvas, 5, 2, {0, 0, 255, 255}, "what lies below is not tinted");
    expectPixel(canvas, 15, 5, {0, 0, 0, 0}, "outside the group stays clear");
    expectPixel(canvas, 15, 15, {0, 255, 0, 255}, "no tint");
}

TEST(Painter, AGroupBlendsOverWhatIsBelow) {
    Canvas canvas = drawOnly(sourceWith(R"([
        {"op": "rect", "w": 20, "h": 20, "fill": "#804000"},
        {"op": "group", "blend": "add", "draw": [{"op": "rect", "w": 10, "h": 20, "fill": "#404040"}]},
        {"op": "group", "blend": "screen", "draw": [{"op": "rect", "x": 10, "w": 10, "h": 20, "fill": "#808080"}]}])"));
    // The channels are summed one by one: 0x80 + 0x40 = 0xc0, 0x40 + 0x40 = 0x80 and 0 + 0x40 =
    // 0x40.
    expectPixel(canvas, 5, 5, {0xc0, 0x80, 0x40, 255}, "added");
    const Pixel screened = pixelAt(canvas, 15, 5);
    // Both reds are about a half, so 1 - 0.5 * 0.5 = 0.75, which is close to 192. The blue below
    // is 0, so the upper 128 comes through unchanged.
    EXPECT_NEAR(screened.r, 192, 3) << "screen lightens: 1 - (1 - a)(1 - b)";
    EXPECT_NEAR(screened.b, 128, 3);
    // The group draws nothing, yet its blend name is still checked.
    EXPECT_NE(drawingError(sourceWith(R"([{"op": "group", "blend": "glow", "draw": []}])"))
                  .find("\"blend\" is over, add, screen or multiply"),
              std::string::npos);
}

// The list is stored once for the whole source, but its "side" is looked up when the group draws
// it. The picture sets side to 6, so pixel 5 is covered and pixel 7 is not.
TEST(Painter, AGroupDrawsAListOfStepsGivenAsAValue) {
    Canvas canvas =
        drawOnly(R"({"params": {"mark": [{"op": "rect", "w": "side", "h": 2, "fill": "#fff"}]},
        "pictures": [{"name": "p.png", "size": [20, 20], "params": {"side": 6},
                      "draw": [{"op": "group", "draw": "$mark"}]}]})");
    expectPixel(canvas, 5, 1, {255, 255, 255, 255}, "the step list of the value");
    expectPixel(canvas, 7, 1, {0, 0, 0, 0}, "sized by the picture's value");
}

// Depth 2 draws x = 0 on row 2, depth 1 draws x = 1 and 2 on row 1, and depth 0 draws x = 3 to 6
// on row 0. At depth 0 the count 2*min(1, depth) is 0, which ends the recursion. The raw strings
// need the "j" delimiter because min(1, depth)" would otherwise close them.
TEST(Painter, ARecipeMayUseItselfToBranch) {
    // Each limb draws one pixel and forks twice while depth lasts: 1 + 2 + 4 pixels in a row.
    Canvas canvas = drawOnly(sourceWith(
        R"j([{"op": "use", "recipe": "fork", "params": {"x": 0, "depth": 2}}])j",
        R"j({"fork": [{"op": "rect", "x": "x", "y": "depth", "w": 1, "h": 1, "fill": "#fff"},
                     {"op": "repeat", "count": "2*min(1, depth)", "var": "side", "draw": [
                       {"op": "use", "recipe": "fork",
                        "params": {"x": "x*2 + side + 1", "depth": "depth - 1"}}]}]})j"));
    // No two squares share a pixel, so the number of lit pixels is the number of times the recipe
    // ran.
    int lit = 0;
    for (int y = 0; y <= 2; ++y) {
        for (int x = 0; x < 20; ++x)
            lit += pixelAt(canvas, x, y).a > 0;
    }
    EXPECT_EQ(lit, 7);
}

TEST(Painter, AQuadraticCurveBendsTowardsItsControlPoint) {
    // From (2, 18) to (18, 18) bent up through the control (10, 2): the apex is near (10, 10).
    Canvas canvas = drawOnly(
        sourceWith(R"([{"op": "path", "d": "M 2 18 Q 10 2 18 18 Z", "fill": "#ffffff"}])"));
    // At the middle of the curve y is 18/4 + 2/2 + 18/4 = 10, so y = 12 lies between the curve and
    // the closing line at 18.
    expectPixel(canvas, 10, 12, {255, 255, 255, 255}, "under the apex, inside the curve");
    expectPixel(canvas, 14, 16, {255, 255, 255, 255}, "near the end, inside");
    expectPixel(canvas, 17, 10, {0, 0, 0, 0}, "beside the apex, outside");
    Canvas relative = drawOnly(
        sourceWith(R"([{"op": "path", "d": "M 2 18 q 8 -16 16 0 Z", "fill": "#ffffff"}])"));
    // The offsets of "q" are both measured from the start (2, 18): 8 and -16 lead to the control
    // point (10, 2), 16 and 0 to the end (18, 18).
    expectPixel(relative, 14, 16, {255, 255, 255, 255}, "relative: the same curve");
}
