// Draws the steps of a recipe ("draw": [...]) onto a cairo context. The steps and their keys
// are listed in docs/assets.md; every unknown step or key is an error, so typing mistakes in a
// source never go unnoticed.
#pragma once

#include <string>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include "FontLibrary.h"
#include "Scope.h"

namespace artgen {

class Painter {
public:
    /// `recipes` maps recipe names to reusable steps (the source file's "recipes" object).
    Painter(cairo_t* cairo, const nlohmann::json& recipes, FontLibrary& fonts);

    /// Draws the list of steps `steps` with the values of `scope`. `where` names the list's
    /// place for error messages. Throws PlacedArtError.
    void draw(const nlohmann::json& steps, const Scope& scope, const std::string& where);

private:
    void drawStep(const nlohmann::json& step, const Scope& scope, const std::string& where);
    void drawTransformed(const nlohmann::json& step, const std::string& kind, const Scope& scope,
                         const std::string& where);
    void drawContent(const nlohmann::json& step, const std::string& kind, const Scope& scope,
                     const std::string& where);
    void drawGroup(const nlohmann::json& step, const Scope& scope, const std::string& where);
    void drawShape(const nlohmann::json& step, const std::string& kind, const Scope& scope);
    void drawRepeat(const nlohmann::json& step, const Scope& scope, const std::string& where);
    void drawRecipe(const nlohmann::json& step, const Scope& scope, const std::string& where);
    void applyTransform(const nlohmann::json& step, const Scope& scope);
    void applyClip(const nlohmann::json& step, const Scope& scope);
    void drawShadow(cairo_pattern_t* content, const nlohmann::json& shadow, const Scope& scope);
    void tracePath(const nlohmann::json& step, const std::string& kind, const Scope& scope);
    void traceText(const nlohmann::json& step, const Scope& scope);
    void paintPath(const nlohmann::json& step, const Scope& scope);

    cairo_t* cairo_;
    const nlohmann::json& recipes_;
    FontLibrary& fonts_;
    int recipeDepth_ = 0;
};

}  // namespace artgen
