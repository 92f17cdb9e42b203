/*
 * Clones live objects through contracts and follows the clones from request to pool or
 * destruction. A poolable clone goes back to its template's pool when released and is handed out
 * again, while a plain object stays held until its contract is revoked. Both paths go through the
 * manager, and the contract's object count shows how many clones exist for it.
 */
#include "assets/ObjectInstantiateProvider.h"

#include "AssetsFixture.h"
#include "assets/ObjectInstantiateContract.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

namespace {

using namespace assets_testing;
using Implementations::Assets::ObjectInstantiateContract;
using Implementations::Assets::ObjectInstantiateProvider;
using platform::GameObject;
using platform::Handle;
using platform::Transform;

// Start comes first in SetUp because it installs the provider that Cloner resolves. The prototype
// carries one poolable and one plain component, so the same object can serve as a template for
// both kinds of contract.
class CloneTest : public AssetsTest {
protected:
    void SetUp() override {
        Start();
        prototype = &world.Spawn("prototype");
        // An unusual position, so that a clone that lost its template's placement would be
        // noticed.
        prototype->GetTransform().SetLocalPosition({0, 1, 0});
        effect = &prototype->AddComponent<TestEffect>();
        prototype->AddComponent<Marker>();
        parent = &world.Spawn("parent");
    }

    ObjectInstantiateProvider& Cloner() { return container.Resolve<ObjectInstantiateProvider>(); }

    GameObject* prototype = nullptr;
    TestEffect* effect = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(CloneTest, ClonesCompleteAtOnceAndArePooledByTheirTemplate) {
    ObjectInstantiateContract<TestEffect> contract(Handle<TestEffect>(effect), Handle<Transform>(parent->GetTransform()));

    auto first = Await(Manager().GetAsset<TestEffect>(contract));
    ASSERT_TRUE(first->done);
    TestEffect* clone = first->result;
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(effect, clone);
    EXPECT_EQ(parent, clone->GetGameObject().Parent());
    EXPECT_EQ(platform::Vector3(0, 1, 0), clone->GetTransform().LocalPosition());
    // The GUID is a key made from the template component, which is how a released clone finds the
    // pool it belongs to.
    EXPECT_EQ(ObjectInstantiateProvider::KeyOf(*effect), clone->AssetGUID());
    EXPECT_EQ(1, contract.ObjectsCount());

    clone->Release();
    EXPECT_EQ(1u, Cloner().IdleCount(clone->AssetGUID()));
    auto second = Await(Manager().GetAsset<TestEffect>(contract));
    ASSERT_TRUE(second->done);
    EXPECT_EQ(clone, second->result);
    // The count follows clones, not requests: the second request reused the idle one, so it is
    // still 1.
    EXPECT_EQ(1, contract.ObjectsCount());

    Manager().RevokeAsset(contract);  // in use: destroyed when it comes back
    clone->Release();
    // With its contract revoked, the release destroys the clone instead of making it idle again,
    // and only then does the count fall to 0.
    EXPECT_FALSE(clone->GetGameObject().IsAlive());
    EXPECT_EQ(0, contract.ObjectsCount());
}

TEST_F(CloneTest, ClonesThatAreNotPoolableAreHeldUntilTheRevokeDestroysThem) {
    ObjectInstantiateContract<GameObject> contract{Handle<GameObject>(prototype)};
    GameObject* first = Get<GameObject>(contract);
    GameObject* second = Get<GameObject>(contract);
    ASSERT_NE(nullptr, first);
    // Nothing was released in between, so the second request needs a clone of its own and the
    // count reaches 2.
    ASSERT_NE(first, second);
    EXPECT_NE(nullptr, first->GetComponent<Marker>());
    EXPECT_EQ(2, contract.ObjectsCount());

    Manager().RevokeAsset(contract);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(second->IsAlive());
    // The revoke destroys the clones only; the template belongs to the scene.
    EXPECT_TRUE(prototype->IsAlive());
    EXPECT_EQ(0, contract.ObjectsCount());
}

TEST_F(CloneTest, AContractWithoutATemplateFaultsTheRequest) {
    ObjectInstantiateContract<TestEffect> contract;
    // Await stores the exception beside the answer, whereas Get would rethrow it out of the test.
    auto answer = Await(Manager().GetAsset<TestEffect>(contract));
    ASSERT_TRUE(answer->done);
    EXPECT_NE(nullptr, answer->error);
}

}  // namespace
