/*
 * Draws a list of recipe steps onto a cairo context. draw() walks the list, checks the keys of
 * each step, and either opens a scope for a "let" or passes the step to drawTransformed(), which
 * puts transform, opacity and shadow around drawContent(). Groups, repeats and recipes come back
 * to draw() with a nested list; shapes trace a path and then paint it. The methods share the state
 * of one context, so drawTransformed() brackets each step with cairo_save and cairo_restore.
 * Errors are given the place of the innermost step on their way out.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>
#include <set>

#include "ArtError.h"
#include "Expression.h"
#include "Paint.h"
#include "PathData.h"

namespace artgen {
namespace {

using nlohmann::json;

// Deeper than any sensible picture: a recipe that uses itself ends here.
constexpr int kMaxRecipeDepth = 16;
// Limits a single repeat: two nested ones may still run 10000 * 10000 times.
constexpr double kMaxRepeat = 10000;

const std::set<std::string> kCommonKeys = {"op",    "note",  "translate", "rotate",
                                           "pivot", "scale", "opacity",   "shadow"};
const std::set<std::string> kPaintKeys = {"fill",         "stroke",   "lineWidth", "outline",
                                          "outlineWidth", "lineJoin", "lineCap"};
const std::set<std::string> kShapes = {"rect", "ellipse", "polygon", "line",
                                       "path", "star",    "text"};
// The steps that exist and the keys each takes beyond the common and paint ones. A new shape needs
// an entry here and in kShapes, and a branch in tracePath(), whose last branch treats whatever is
// left as text.
const std::map<std::string, std::set<std::string>> kStepKeys = {
    {"rect", {"x", "y", "w", "h", "radius"}},
    {"ellipse", {"cx", "cy", "r", "rx", "ry"}},
    {"polygon", {"points"}},
    {"line", {"points"}},
    {"path", {"d"}},
    {"star", {"cx", "cy", "r", "inner", "tips", "angle"}},
    {"text", {"text", "x", "y", "size", "font", "align", "valign", "bold"}},
    {"group", {"draw", "clip", "tint", "blend"}},
    {"repeat", {"count", "var", "draw"}},
    {"use", {"recipe", "params"}},
    {"let", {"values"}},
};

std::string knownSteps() {
    std::string names;
    for (const auto& [name, keys] : kStepKeys)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Stops a misspelt key from being silently ignored. A "let" takes only "values", "op" and "note",
// because draw() handles it without drawTransformed() and a transform on it would have no effect;
// the paint keys are for shapes alone.
void checkKeys(const json& step, const std::string& kind) {
    auto known = kStepKeys.find(kind);
    if (known == kStepKeys.end())
        throw ArtError("unknown step \"" + kind + "\" (steps are " + knownSteps() + ")");
    const bool shape = kShapes.count(kind) > 0;
    for (const auto& [key, value] : step.items()) {
        if (known->second.count(key) || (kind != "let" && kCommonKeys.count(key)) ||
            (shape && kPaintKeys.count(key)) || key == "op" || key == "note")
            continue;
        throw ArtError("unknown key \"" + key + "\"");
    }
}

const json& required(const json& step, const char* key) {
    auto found = step.find(key);
    if (found == step.end())
        throw ArtError(std::string("needs \"") + key + "\"");
    return *found;
}

double numberOr(const json& step, const char* key, double fallback, const Scope& scope) {
    auto found = step.find(key);
    return found == step.end() ? fallback : number(*found, scope);
}

std::string textOf(const json& value, const Scope& scope) {
    ScopedValue resolved = resolve(value, scope);
    if (resolved.value->is_number())
        return formatNumber(resolved.value->get<double>());
    if (!resolved.value->is_string())
        throw ArtError("expected a text, found " + value.dump());
    return interpolate(resolved.value->get<std::string>(), *resolved.scope);
}

std::string textOr(const json& step, const char* key, const std::string& fallback,
                   const Scope& scope) {
    auto found = step.find(key);
    return found == step.end() ? fallback : textOf(*found, scope);
}

std::pair<double, double> pairOf(const json& value, const Scope& scope, const char* what) {
    ScopedValue resolved = resolve(value, scope);
    const json& v = *resolved.value;
    if (v.is_array() && v.size() == 2)
        return {number(v[0], *resolved.scope), number(v[1], *resolved.scope)};
    if (!v.is_array()) {
        double both = number(v, *resolved.scope);
        return {both, both};
    }
    throw ArtError(std::string(what) + " takes [x, y], not " + v.dump());
}

const json& listOf(const json& value, const Scope& scope, const char* what) {
    const json& v = *resolve(value, scope).value;
    if (!v.is_array())
        throw ArtError(std::string(what) + " must be a list, not " + v.dump());
    return v;
}

void traceRoundedRect(cairo_t* cairo, double x, double y, double w, double h, double radius) {
    // Half the shorter side is the most that fits: for 20 by 10 a radius of 8 becomes 5, and the
    // two arcs on each short side meet.
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (radius <= 0) {
        cairo_rectangle(cairo, x, y, w, h);
        return;
    }
    const double quarter = std::numbers::pi / 2;
    // Starts a fresh sub-path, as cairo_arc would otherwise draw a line from the current point to
    // its start. Angles grow clockwise on screen because y points down, so the corners run top
    // right, bottom right, bottom left, top left, and cairo_arc itself adds the straight sides
    // between them.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + w - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cairo, x + w - radius, y + h - radius, radius, 0, quarter);
    cairo_arc(cairo, x + radius, y + h - radius, radius, quarter, 2 * quarter);
    cairo_arc(cairo, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cairo);
}

void traceEllipse(cairo_t* cairo, double cx, double cy, double rx, double ry) {
    // A zero scale would give cairo a matrix it cannot invert and put the whole context in an
    // error state, so an empty ellipse adds no path.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cairo);
    cairo_translate(cairo, cx, cy);
    cairo_scale(cairo, rx, ry);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cairo);
    // The path survives this, as cairo stores it already transformed, but the scale is dropped, so
    // a later stroke has the same width all round.
    cairo_restore(cairo);
}

void tracePoints(cairo_t* cairo, const json& points, const Scope& scope, bool closed) {
    if (points.size() < 2)
        throw ArtError("\"points\" needs at least two [x, y] pairs");
    for (size_t i = 0; i < points.size(); ++i) {
        auto [x, y] = pairOf(points[i], scope, "a point");
        if (i == 0)
            cairo_move_to(cairo, x, y);
        else
            cairo_line_to(cairo, x, y);
    }
    if (closed)
        cairo_close_path(cairo);
}

void traceStar(cairo_t* cairo, const json& step, const Scope& scope) {
    const double cx = numberOr(step, "cx", 0, scope), cy = numberOr(step, "cy", 0, scope);
    const double outer = number(required(step, "r"), scope);
    const double inner = numberOr(step, "inner", outer * 0.45, scope);
    const int tips = static_cast<int>(numberOr(step, "tips", 5, scope));
    if (tips < 2 || tips > 100)
        throw ArtError("\"tips\" must be from 2 to 100");
    const double start = (numberOr(step, "angle", 0, scope) - 90) * std::numbers::pi / 180;
    // Corners alternate between the outer and the inner radius, 180 / tips degrees apart: 5 tips
    // give 10 corners, one every 36 degrees. With "angle" 0 the first lies straight above the
    // centre, because 90 was taken off. As tracePath() has cleared the path, the first
    // cairo_line_to acts as a move.
    for (int i = 0; i < 2 * tips; ++i) {
        const double angle = start + i * std::numbers::pi / tips;
        const double radius = i % 2 == 0 ? outer : inner;
        cairo_line_to(cairo, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cairo);
}

cairo_line_join_t lineJoinOf(const std::string& name) {
    if (name == "round")
        return CAIRO_LINE_JOIN_ROUND;
    if (name == "miter")
        return CAIRO_LINE_JOIN_MITER;
    if (name == "bevel")
        return CAIRO_LINE_JOIN_BEVEL;
    throw ArtError("\"lineJoin\" is round, miter or bevel, not \"" + name + "\"");
}

cairo_line_cap_t lineCapOf(const std::string& name) {
    if (name == "round")
        return CAIRO_LINE_CAP_ROUND;
    if (name == "butt")
        return CAIRO_LINE_CAP_BUTT;
    if (name == "square")
        return CAIRO_LINE_CAP_SQUARE;
    throw ArtError("\"lineCap\" is round, butt or square, not \"" + name + "\"");
}

// How a group lays its picture over what is below: light effects add or screen.
cairo_operator_t blendOf(const std::string& name) {
    if (name == "over")
        return CAIRO_OPERATOR_OVER;
    if (name == "add")
        return CAIRO_OPERATOR_ADD;
    if (name == "screen")
        return CAIRO_OPERATOR_SCREEN;
    if (name == "multiply")
        return CAIRO_OPERATOR_MULTIPLY;
    throw ArtError("\"blend\" is over, add, screen or multiply, not \"" + name + "\"");
}

}  // namespace

// The context is used without taking a cairo reference and the fonts stay the caller's, so both
// must outlive the painter.
Painter::Painter(cairo_t* cairo, const json& recipes, FontLibrary& fonts)
    : cairo_(cairo), recipes_(recipes), fonts_(fonts) {}

void Painter::draw(const json& steps, const Scope& scope, const std::string& where) {
    if (!steps.is_array())
        throw PlacedArtError(where + ": \"draw\" must be a list of steps, not " + steps.dump());
    // A deque leaves its elements in place when it grows at the end; `current` points at them, and
    // a vector could move them away.
    std::deque<Scope> lets;  // each "let" opens a scope for the steps after it
    const Scope* current = &scope;
    for (size_t i = 0; i < steps.size(); ++i) {
        const json& step = steps[i];
        const std::string kind = step.is_object() && step.contains("op") && step["op"].is_string()
                                     ? step["op"].get<std::string>()
                                     : std::string();
        const std::string place =
            where + " draw[" + std::to_string(i) + "]" + (kind.empty() ? "" : " (" + kind + ")");
        try {
            if (kind.empty())
                throw ArtError("a step is an object with an \"op\", not " + step.dump());
            checkKeys(step, kind);
            if (kind == "let") {
                const json& values = required(step, "values");
                if (!values.is_object())
                    throw ArtError("\"values\" must be an object");
                Scope& let = lets.emplace_back(current);
                // Each value is set with the scope that was current before this step, so the names
                // of one "let" do not see each other, and "x": "x + 1" builds on the earlier x.
                for (const auto& [name, value] : values.items())
                    let.set(name, value, current);
                current = &let;
            } else {
                drawTransformed(step, kind, *current, place);
            }
        } catch (const PlacedArtError&) {
            // Placed by a nested draw(), whose place already begins with this one, so adding it
            // again would only repeat it.
            throw;
        } catch (const ArtError& error) {
            throw PlacedArtError(place + ": " + error.what());
        }
    }
}

// Opacity and shadow need the whole step as one picture, so the step is then drawn into a group
// first: faded as a whole, its overlapping parts do not show through one another, and the shadow
// can take its shape. The shadow goes down before the content and is not faded by "opacity".
void Painter::drawTransformed(const json& step, const std::string& kind, const Scope& scope,
                              const std::string& where) {
    const bool grouped = step.contains("opacity") || step.contains("shadow");
    cairo_save(cairo_);
    applyTransform(step, scope);
    if (grouped)
        cairo_push_group(cairo_);
    drawContent(step, kind, scope, where);
    if (grouped) {
        cairo_pattern_t* content = cairo_pop_group(cairo_);
        if (step.contains("shadow"))
            drawShadow(content, step["shadow"], scope);
        cairo_set_source(cairo_, content);
        cairo_paint_with_alpha(cairo_, std::clamp(numberOr(step, "opacity", 1, scope), 0.0, 1.0));
        cairo_pattern_destroy(content);
    }
    cairo_restore(cairo_);
}

void Painter::applyTransform(const json& step, const Scope& scope) {
    if (step.contains("translate")) {
        auto [x, y] = pairOf(step["translate"], scope, "\"translate\"");
        cairo_translate(cairo_, x, y);
    }
    if (!step.contains("rotate") && !step.contains("scale"))
        return;
    auto [px, py] = step.contains("pivot") ? pairOf(step["pivot"], scope, "\"pivot\"")
                                           : std::pair<double, double>{0, 0};
    // Cairo applies the last call to the points first: the pivot goes to the origin, then come
    // scale, rotation and the way back. With pivot (10, 10) and scale 2, the point (12, 10)
    // becomes (2, 0), (4, 0) and then (14, 10), while the pivot itself stays put.
    cairo_translate(cairo_, px, py);
    if (step.contains("rotate"))
        cairo_rotate(cairo_, number(step["rotate"], scope) * std::numbers::pi / 180);
    if (step.contains("scale")) {
        auto [sx, sy] = pairOf(step["scale"], scope, "\"scale\"");
        // Such a matrix cannot be inverted and would stop the context from drawing anything more;
        // a negative factor is accepted and mirrors.
        if (sx == 0 || sy == 0)
            throw ArtError("\"scale\" may not be 0");
        cairo_scale(cairo_, sx, sy);
    }
    cairo_translate(cairo_, -px, -py);
}

// Paints the colour through the alpha of the finished picture, shifted by the offset. The
// transform of the step is still in force, so in a step scaled by 2 the default offset of (0, 2)
// moves the shadow by 4 units of the space around it. The pattern stays the caller's.
void Painter::drawShadow(cairo_pattern_t* content, const json& shadow, const Scope& scope) {
    if (!shadow.is_object())
        throw ArtError("\"shadow\" is {\"offset\": [x, y], \"color\": colour}, not " +
                       shadow.dump());
    for (const auto& [key, value] : shadow.items()) {
        if (key != "offset" && key != "color")
            throw ArtError("unknown shadow key \"" + key + "\"");
    }
    auto [dx, dy] = shadow.contains("offset") ? pairOf(shadow["offset"], scope, "\"offset\"")
                                              : std::pair<double, double>{0, 2};
    Color color = parseColor(shadow.value("color", json("#00000066")), scope);
    cairo_save(cairo_);
    cairo_translate(cairo_, dx, dy);
    cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha);
    cairo_mask(cairo_, content);
    cairo_restore(cairo_);
}

void Painter::drawContent(const json& step, const std::string& kind, const Scope& scope,
                          const std::string& where) {
    if (kind == "group") {
        drawGroup(step, scope, where);
    } else if (kind == "repeat") {
        drawRepeat(step, scope, where);
    } else if (kind == "use") {
        drawRecipe(step, scope, where);
    } else {
        drawShape(step, kind, scope);
    }
}

void Painter::drawGroup(const json& step, const Scope& scope, const std::string& where) {
    // The clip is not undone here: it lasts until the cairo_restore in drawTransformed(), and so
    // holds for the steps of the group as well as for laying down the result.
    if (step.contains("clip"))
        applyClip(step["clip"], scope);
    const bool tinted = step.contains("tint");
    const bool blended = step.contains("blend");
    if (!tinted && !blended) {
        draw(listOf(required(step, "draw"), scope, "\"draw\""), scope, where);
        return;
    }
    cairo_push_group(cairo_);
    draw(listOf(required(step, "draw"), scope, "\"draw\""), scope, where);
    if (tinted) {
        // The tint covers what the group drew and nothing else: a flash, a silhouette.
        if (PatternPtr tint = makePaint(step["tint"], scope)) {
            // ATOP leaves the alpha of the picture as it is, so empty pixels stay empty, and a
            // half transparent tint mixes with the colours already there.
            cairo_set_operator(cairo_, CAIRO_OPERATOR_ATOP);
            cairo_set_source(cairo_, tint.get());
            cairo_paint(cairo_);
            cairo_set_operator(cairo_, CAIRO_OPERATOR_OVER);
        }
    }
    cairo_pop_group_to_source(cairo_);
    cairo_set_operator(cairo_, blendOf(blended ? textOf(step["blend"], scope) : "over"));
    cairo_paint(cairo_);
    cairo_set_operator(cairo_, CAIRO_OPERATOR_OVER);
}

void Painter::applyClip(const json& clip, const Scope& scope) {
    if (!clip.is_object() || !clip.contains("op") || !clip["op"].is_string() ||
        !kShapes.count(clip["op"]))
        throw ArtError("\"clip\" is a shape step (rect, ellipse, polygon, path, star or text)");
    checkKeys(clip, clip["op"]);
    cairo_save(cairo_);
    applyTransform(clip, scope);
    tracePath(clip, clip["op"], scope);
    cairo_restore(cairo_);  // the path stays, in device space, for the clip
    cairo_clip(cairo_);
}

void Painter::drawRepeat(const json& step, const Scope& scope, const std::string& where) {
    const double count = number(required(step, "count"), scope);
    if (count < 0 || count > kMaxRepeat)
        throw ArtError("\"count\" must be from 0 to " + formatNumber(kMaxRepeat) + ", not " +
                       formatNumber(count));
    const std::string var = textOr(step, "var", "i", scope);
    const json& steps = listOf(required(step, "draw"), scope, "\"draw\"");
    // The count is cut to a whole number, so 2.7 runs twice, with 0 and 1. Each round has a scope
    // of its own, so nothing set in it reaches the next round.
    for (int i = 0; i < static_cast<int>(count); ++i) {
        Scope iteration(&scope);
        iteration.set(var, i);
        draw(steps, iteration, where);
    }
}

void Painter::drawRecipe(const json& step, const Scope& scope, const std::string& where) {
    const std::string name = textOf(required(step, "recipe"), scope);
    auto recipe = recipes_.find(name);
    if (recipe == recipes_.end())
        throw ArtError("unknown recipe \"" + name + "\"");
    if (recipeDepth_ >= kMaxRecipeDepth)
        throw ArtError("recipes use each other too deeply (does \"" + name + "\" use itself?)");
    const bool plain = recipe->is_array();  // a recipe may be just its steps
    if (!plain && !(recipe->is_object() && recipe->contains("draw")))
        throw ArtError("recipe \"" + name +
                       "\" is a list of steps or {\"params\": ..., \"draw\": [...]}");
    Scope inner(&scope);
    if (!plain && recipe->contains("params")) {
        // Defaults: a value of the same name where the recipe is used wins over them.
        for (const auto& [key, value] : (*recipe)["params"].items()) {
            if (!scope.find(key).value)
                inner.set(key, value);
        }
    }
    if (step.contains("params")) {
        if (!step["params"].is_object())
            throw ArtError("\"params\" must be an object");
        // Set after the defaults and with the caller's scope, so "x": "x + 1" counts from the
        // caller's x and not from itself.
        for (const auto& [key, value] : step["params"].items())
            inner.set(key, value, &scope);
    }
    // Lowers the depth again on every way out, an exception included; otherwise failed recipes
    // would use up the limit for later ones.
    struct DepthGuard {
        int& depth;
        explicit DepthGuard(int& d) : depth(++d) {}
        ~DepthGuard() { --depth; }
    } guard(recipeDepth_);
    draw(plain ? *recipe : (*recipe)["draw"], inner, where + " recipe \"" + name + "\"");
}

void Painter::drawShape(const json& step, const std::string& kind, const Scope& scope) {
    tracePath(step, kind, scope);
    paintPath(step, scope);
}

// Leaves the shape as the current path without painting it, which lets drawShape() and applyClip()
// share it. The old path is dropped first, as it would otherwise become part of the shape.
void Painter::tracePath(const json& step, const std::string& kind, const Scope& scope) {
    cairo_new_path(cairo_);
    if (kind == "rect") {
        traceRoundedRect(cairo_, numberOr(step, "x", 0, scope), numberOr(step, "y", 0, scope),
                         number(required(step, "w"), scope), number(required(step, "h"), scope),
                         numberOr(step, "radius", 0, scope));
    } else if (kind == "ellipse") {
        const double r = numberOr(step, "r", 0, scope);
        traceEllipse(cairo_, numberOr(step, "cx", 0, scope), numberOr(step, "cy", 0, scope),
                     numberOr(step, "rx", r, scope), numberOr(step, "ry", r, scope));
    } else if (kind == "polygon" || kind == "line") {
        tracePoints(cairo_, listOf(required(step, "points"), scope, "\"points\""), scope,
                    kind == "polygon");
    } else if (kind == "path") {
        appendPathData(cairo_, textOf(required(step, "d"), scope));
    } else if (kind == "star") {
        traceStar(cairo_, step, scope);
    } else {
        traceText(step, scope);
    }
}

void Painter::traceText(const json& step, const Scope& scope) {
    const std::string text = textOf(required(step, "text"), scope);
    cairo_set_font_face(cairo_,
                        fonts_.face(textOr(step, "font", FontLibrary::kDefaultFont, scope)));
    cairo_set_font_size(cairo_, numberOr(step, "size", 16, scope));
    cairo_text_extents_t ink;
    cairo_text_extents(cairo_, text.c_str(), &ink);
    double x = numberOr(step, "x", 0, scope), y = numberOr(step, "y", 0, scope);
    const std::string align = textOr(step, "align", "left", scope);
    // Aligns the ink, not the advance width. With x = 50, an x_bearing of 1 and a width of 20,
    // "center" starts at 50 - 11 = 39, which puts the ink from 40 to 60; "right" starts at 29 and
    // ends the ink at 50. "left" puts the text origin itself at x.
    if (align == "center")
        x -= ink.x_bearing + ink.width / 2;
    else if (align == "right")
        x -= ink.x_bearing + ink.width;
    else if (align != "left")
        throw ArtError("\"align\" is left, center or right, not \"" + align + "\"");
    const std::string valign = textOr(step, "valign", "baseline", scope);
    // y_bearing is negative for ink above the baseline: with y = 30, y_bearing -12 and height 12,
    // the baseline goes to 36 and the ink spans 24 to 36, centred on 30.
    if (valign == "middle")
        y -= ink.y_bearing + ink.height / 2;
    else if (valign != "baseline")
        throw ArtError("\"valign\" is baseline or middle, not \"" + valign + "\"");
    cairo_move_to(cairo_, x, y);
    cairo_text_path(cairo_, text.c_str());
}

// Paints the current path in layers, the outline lowest, then the fill, then the stroke; each call
// preserves the path for the next, and the path is cleared at the end.
void Painter::paintPath(const json& step, const Scope& scope) {
    PatternPtr fill = step.contains("fill") ? makePaint(step["fill"], scope) : nullptr;
    PatternPtr stroke = step.contains("stroke") ? makePaint(step["stroke"], scope) : nullptr;
    PatternPtr outline = step.contains("outline") ? makePaint(step["outline"], scope) : nullptr;
    // A "fill" or "stroke" of "none" gives a null pattern yet counts as a deliberate choice, so it
    // is accepted and paints nothing; a step with neither key and no outline paint is an error.
    if (!fill && !stroke && !outline && !step.contains("fill") && !step.contains("stroke"))
        throw ArtError("draws nothing: give it a \"fill\", a \"stroke\" or an \"outline\"");
    cairo_set_line_join(cairo_, lineJoinOf(textOr(step, "lineJoin", "round", scope)));
    cairo_set_line_cap(cairo_, lineCapOf(textOr(step, "lineCap", "round", scope)));
    if (outline) {
        // Stroked under the fill, so only the outer half of the line shows.
        cairo_set_line_width(cairo_, 2 * numberOr(step, "outlineWidth", 2, scope));
        cairo_set_source(cairo_, outline.get());
        cairo_stroke_preserve(cairo_);
    }
    if (fill) {
        cairo_set_source(cairo_, fill.get());
        const double bold = numberOr(step, "bold", 0, scope);
        if (bold > 0) {
            cairo_set_line_width(cairo_, 2 * bold);
            cairo_stroke_preserve(cairo_);
        }
        cairo_fill_preserve(cairo_);
    }
    if (stroke) {
        cairo_set_line_width(cairo_, numberOr(step, "lineWidth", 1, scope));
        cairo_set_source(cairo_, stroke.get());
        cairo_stroke_preserve(cairo_);
    }
    cairo_new_path(cairo_);
}

}  // namespace artgen
