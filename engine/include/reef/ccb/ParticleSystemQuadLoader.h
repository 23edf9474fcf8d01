// Loads quad particle systems: capacity, duration, rates, emitter mode, the
// ranges of life, size, spin, angle, speed, accelerations and radii, colours,
// gravity, position variance, blending and the texture.
#pragma once

#include "reef/ccb/NodeLoader.h"

namespace reef {

// Changes only how values are applied: the parse steps stay NodeLoader's, so parseProperty reads a
// value by its type and, if the property is for this platform, passes it to the override for that
// type. Properties of one type share an override and are told apart by propertyName. The class
// declares no fields of its own, so a handler has the node argument to work on.
class ParticleSystemQuadLoader : public NodeLoader {
public:
    static ParticleSystemQuadLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeIntegerLabeled(Node* node, Node* parent, const char* propertyName,
                                        int integer, SceneReader* reader) override;
    void onHandlePropTypeInteger(Node* node, Node* parent, const char* propertyName, int integer,
                                 SceneReader* reader) override;
    void onHandlePropTypeFloat(Node* node, Node* parent, const char* propertyName, float value,
                               SceneReader* reader) override;
    // The range reaches variance to each side of value: 10 with variance 3 spans 7 to 13.
    void onHandlePropTypeFloatVariance(Node* node, Node* parent, const char* propertyName,
                                       FloatVariance value, SceneReader* reader) override;
    void onHandlePropTypePoint(Node* node, Node* parent, const char* propertyName, Point point,
                               SceneReader* reader) override;
    void onHandlePropTypeColor4Variance(Node* node, Node* parent, const char* propertyName,
                                        Color4Variance color, SceneReader* reader) override;
    void onHandlePropTypeBlendMode(Node* node, Node* parent, const char* propertyName,
                                   BlendMode blend, SceneReader* reader) override;
    // The inherited parse step gives null for a picture it cannot find, so expect a null texture.
    void onHandlePropTypeTexture(Node* node, Node* parent, const char* propertyName,
                                 Texture2D* texture, SceneReader* reader) override;
};

}  // namespace reef
