#include "recycling/Managed/RecycleableComponent.h"

#include "engine/content/FieldVisitor.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Crate : public Recycling::Managed::RecycleableComponent<Crate> {
public:
    std::string label;

    void Fields(Engine::FieldVisitor& visitor) override {
        RecycleableComponent::Fields(visitor);
        visitor("label", label);
    }
};

ENGINE_REGISTER_COMPONENT(Crate, "RecyclingTestCrate");

TEST(LoadFromResources, MakesAPoolForEveryTemplateOfTheTypeInTheFolder) {
    Engine::Application app;
    const std::string previousRoot = Engine::Resources::contentRoot();
    Engine::Resources::SetContentRoot(CHUTE_TEST_DIR "/recycling/fixtures");
    // A data asset and a template without a crate share the folder; neither stops the load.
    Crate::LoadFromResources("templates/crates");
    Crate* small = Engine::Resources::Load<Crate>("templates/crates/Small");
    Crate* large = Engine::Resources::Load<Crate>("templates/crates/nested/Large");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);

    // Both pools exist already: no leave to make one is needed.
    Crate* smallCrate = Crate::Activate(small, nullptr, false);
    Crate* largeCrate = Crate::Activate(large, nullptr, false);
    ASSERT_NE(smallCrate, nullptr);
    ASSERT_NE(largeCrate, nullptr);
    EXPECT_EQ(smallCrate->label, "small");
    EXPECT_EQ(largeCrate->label, "large");
    EXPECT_EQ(smallCrate->sceneObject()->scene(), &Engine::SceneManager::activeScene());
    EXPECT_TRUE(smallCrate->sceneObject()->activeSelf());

    // Loading again keeps the pools and what they hold; a missing folder makes nothing.
    Crate::Deactivate(smallCrate);
    Crate::LoadFromResources("templates/crates");
    Crate::LoadFromResources("templates/missing");
    EXPECT_EQ(Crate::Activate(small, nullptr, false), smallCrate);

    Engine::Resources::SetContentRoot(previousRoot);
}

} // namespace
