// What the particle tests share: a running scene, the recording renderer,
// and a system whose particles stand still for ten seconds.
#pragma once

#include <vector>

#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/particle/ParticleSystemQuad.h"
#include "reef/scene/Scene.h"

namespace particle_testing {

using RecordingRenderer = testing_support::RecordingRenderer;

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
