// What the particle tests share: a running scene, a renderer that keeps what
// it was given, and a system whose particles stand still for ten seconds.
#pragma once

#include <vector>

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/particle/ParticleSystemQuad.h"
#include "reef/render/Renderer.h"
#include "reef/scene/Scene.h"

namespace particle_testing {

/// Keeps a copy of every triangle call.
class RecordingRenderer : public reef::Renderer {
public:
    struct Call {
        reef::Texture2D* texture = nullptr;
        std::vector<reef::Vertex> vertices;
        std::vector<uint16_t> indices;
        reef::BlendMode blend = reef::BlendMode::Alpha;
    };

    void drawTriangles(reef::Texture2D* texture, const reef::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, reef::BlendMode blend) override {
        calls.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
    }
    void pushClip(const reef::Rect&) override {}
    void popClip() override {}

    std::vector<Call> calls;
};

class ParticleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        reef::ParticleSystem::setRandomSeed(1);
        scene = reef::Scene::create();
        reef::Director::getInstance()->runWithScene(scene);
        testing_support::stepFrames(1);
    }

    /// A system on stage whose particles live ten seconds without moving or changing.
    reef::ParticleSystemQuad* addStillSystem(unsigned capacity, float rate,
                                             reef::Node* parent = nullptr) {
        auto* system = reef::ParticleSystemQuad::createWithTotalParticles(capacity);
        system->setEmissionRate(rate);
        system->setLife(10);
        system->setSpeed(0);
        system->setStartSize(4);
        (parent ? parent : scene)->addChild(system);
        return system;
    }

    /// Draws the scene once and returns the triangle calls it made.
    std::vector<RecordingRenderer::Call> drawCalls() {
        RecordingRenderer renderer;
        reef::Director::getInstance()->drawScene(renderer);
        return renderer.calls;
    }

    /// The world centre of every particle quad drawn, in draw order.
    std::vector<reef::Point> drawnCentres() {
        std::vector<reef::Point> centres;
        for (const auto& call : drawCalls()) {
            for (size_t i = 0; i + 3 < call.vertices.size(); i += 4) {
                reef::Point sum;
                for (size_t k = 0; k < 4; ++k)
                    sum += call.vertices[i + k].position;
                centres.push_back(sum / 4);
            }
        }
        return centres;
    }

    reef::Scene* scene = nullptr;
};

}  // namespace particle_testing
