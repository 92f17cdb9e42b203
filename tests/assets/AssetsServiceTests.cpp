/*
 * Runs contracts through the installed asset service and checks which provider class answers them,
 * what a revoke does and how contracts keep their counts. Requests go through the manager, and the
 * service's list of provider keys is read before and after to see what it learned. The tests on
 * the fixture call Start after writing their templates, because Start builds the content library
 * and the container bindings. The plain AssetContracts tests need neither, since they only look at
 * contract objects.
 */
#include "assets/AssetsService.h"

#include "AssetsFixture.h"
#include "assets/AddressableLoadContract.h"
#include "assets/ObjectInstantiateContract.h"
#include "assets/SpawnParticles.h"
#include "assets/SpawnParticlesNoLoop.h"
#include "support/LogCapture.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace assets_testing;
using Implementations::Assets::AddressableContract;
using Implementations::Assets::AddressableInstantiateContract;
using Implementations::Assets::AddressableLoadContract;
using Implementations::Assets::ObjectInstantiateContract;
using Services::Assets::ContractClass;
using Services::Assets::IAssetsProvider;

// A contract that is an addressable one but neither a load nor an instantiate one.
class StrayContract : public AddressableContract {
public:
    // The second argument links this class to its base, so a search from StrayContract upwards
    // meets AddressableContract, which is not among the bound provider keys. The static local
    // gives the class one address, and the key lists compare addresses.
    static const ContractClass& Class() {
        static const ContractClass contractClass("StrayContract", &AddressableContract::Class());
        return contractClass;
    }
    const ContractClass& GetContractClass() const override { return Class(); }
    const platform::AssetReference& AssetReference() const override { return _reference; }

private:
    platform::AssetReference _reference{"effect"};
};

using ServiceTest = AssetsTest;

TEST_F(ServiceTest, ANewContractClassIsServedThroughItsBaseAndLearnedAsAKeyOfItsOwn) {
    AddTemplate("effect", R"({"type": "TestEffect"})");
    Start();
    using Effects = AddressableInstantiateContract<TestEffect>;
    // Order matters in this list: the comparison covers positions as well, and a learned class is
    // expected after the bound ones.
    const std::vector<const ContractClass*> bound{&AddressableLoadContract<>::Class(),
                                                  &AddressableInstantiateContract<>::Class(),
                                                  &ObjectInstantiateContract<>::Class()};
    EXPECT_EQ(bound, Service().ProviderKeys());

    Effects first(platform::AssetReference{"effect"});
    // A second contract of the same class must find the key learned for the first. The list
    // therefore grows from 3 entries to 4, not to 5.
    Effects second(platform::AssetReference{"effect"});
    EXPECT_NE(nullptr, Get<TestEffect>(first));
    EXPECT_NE(nullptr, Get<TestEffect>(second));

    std::vector<const ContractClass*> learned = bound;
    learned.push_back(&Effects::Class());
    EXPECT_EQ(learned, Service().ProviderKeys());
}

TEST_F(ServiceTest, AContractOfNoServedClassYieldsNoneAtOnceAndIsNotLearned) {
    AddTemplate("effect", R"({"type": "TestEffect"})");
    Start();
    StrayContract stray;
    // A copy taken before the requests, to compare with the list after them.
    const auto keys = Service().ProviderKeys();

    // The second pass shows that a failed lookup leaves nothing behind that would change the next
    // answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto answer = Await(Manager().GetAsset<TestEffect>(stray));
        // No frame is pumped before this check, so the request has to be answered within the call
        // itself. ASSERT stops the test here if it is not, because the result would mean nothing
        // yet.
        ASSERT_TRUE(answer->done);
        EXPECT_EQ(nullptr, answer->result);
        EXPECT_NO_THROW(Manager().RevokeAsset(stray));
    }
    EXPECT_EQ(keys, Service().ProviderKeys());
}

TEST_F(ServiceTest, RevokingContractsThatWereNeverRequestedDoesNothing) {
    AddTemplate("effect", R"({"type": "TestEffect"})");
    Start();
    platform::GameObject& prototype = world.Spawn("prototype");
    // TestEffect is poolable and Marker is not, so the same kind of contract is revoked once for
    // each case.
    AddressableInstantiateContract<TestEffect> pooled(platform::AssetReference{"effect"});
    AddressableInstantiateContract<Marker> plain(platform::AssetReference{"effect"});
    AddressableLoadContract<platform::AudioClip> clip(platform::AssetReference{"effect"});
    ObjectInstantiateContract<platform::GameObject> clone{platform::Handle<platform::GameObject>(prototype)};
    // Capturing starts after the set-up, so a line found below can only come from the revokes.
    const testing_support::LogCapture log;

    for (Services::Assets::IAssetsContract<>* contract :
         std::vector<Services::Assets::IAssetsContract<>*>{&pooled, &plain, &clip, &clone}) {
        EXPECT_NO_THROW(Manager().RevokeAsset(*contract));
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ServiceTest, TwoProvidersOfOneContractClassCannotMakeAService) {
    Start();
    // Start has to run first, because it creates the delivery both providers are built on. They
    // are made by hand here, outside the container, so that the service receives two with the same
    // contract class.
    Implementations::Assets::AddressableLoadProvider first(*delivery);
    Implementations::Assets::AddressableLoadProvider second(*delivery);
    EXPECT_THROW(Services::Assets::AssetsService({&first, &second}), std::logic_error);
}

TEST(AssetContracts, IsPoolableIsTrueExactlyForAssetInstanceTypes) {
    using Implementations::SpawnObjects::SpawnParticles;
    using Implementations::SpawnObjects::SpawnParticlesNoLoop;
    // The answer depends on the contract's type argument alone: these contracts are
    // default-constructed and name no asset.
    EXPECT_TRUE(AddressableInstantiateContract<SpawnParticles>().IsPoolable());
    EXPECT_TRUE(AddressableInstantiateContract<SpawnParticlesNoLoop>().IsPoolable());
    EXPECT_TRUE(AddressableInstantiateContract<TestEffect>().IsPoolable());
    EXPECT_FALSE(AddressableInstantiateContract<Marker>().IsPoolable());
    EXPECT_FALSE(AddressableInstantiateContract<EffectBase>().IsPoolable());  // even when a template's subclass is
    EXPECT_FALSE(AddressableInstantiateContract<platform::GameObject>().IsPoolable());
    EXPECT_TRUE(ObjectInstantiateContract<TestEffect>().IsPoolable());
    EXPECT_FALSE(ObjectInstantiateContract<platform::GameObject>().IsPoolable());
}

TEST(AssetContracts, CountsStoreZeroForNegativeValues) {
    AddressableInstantiateContract<TestEffect> instantiate;
    AddressableLoadContract<platform::AudioClip> load;
    ObjectInstantiateContract<TestEffect> clone;
    // 3 stays 3 and 0 stays 0, while -1 and -40 both become 0. The value is streamed into each
    // check so that a failure names the input.
    for (const int value : {3, 0, -1, -40}) {
        const int expected = value < 0 ? 0 : value;
        instantiate.SetReferencesCount(value);
        load.SetReferencesCount(value);
        clone.SetObjectsCount(value);
        EXPECT_EQ(expected, instantiate.ReferencesCount()) << value;
        EXPECT_EQ(expected, load.ReferencesCount()) << value;
        EXPECT_EQ(expected, clone.ObjectsCount()) << value;
    }
}

// A holder cloned with its object gets a contract of its own: counts shared
// with the original would let one revoke drain the other's instances.
TEST_F(ServiceTest, AuthoredContractsReadTheirFieldsAndClonedHoldersCountApart) {
    AddTemplate("effect", R"({"type": "TestEffect"})");
    // The contract is authored inside the component's JSON: the asset by GUID, the container by
    // the id of a child object, "muzzle", which the extra text below adds to the same root.
    AddTemplate("gun", R"({"type": "EffectHolder", "_effect": {"_assetReference": "effect", "_assetContainer": {"ref": "muzzle"}}})",
                R"(, "children": [{"id": "muzzle"}])");
    Start();
    AddressableInstantiateContract<EffectHolder> guns(platform::AssetReference{"gun"});
    EffectHolder& holder = *Get<EffectHolder>(guns);
    EXPECT_EQ("effect", holder._effect.AssetReference().guid);
    EXPECT_EQ(&holder.GetGameObject().Child(0).GetTransform(), holder._effect.AssetContainer());

    // Requested through the holder's own contract, so the effect lands under the muzzle and the
    // holder's count becomes 1.
    TestEffect* effect = Get<TestEffect>(holder._effect);
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(&holder.GetGameObject().Child(0), effect->GetGameObject().Parent());

    // Cloned only after that request: the original already counts 1, so a copy that took the count
    // along would show 1 instead of 0.
    platform::GameObject& copy = world.world.Clone(holder.GetGameObject(), nullptr);
    auto& copied = copy.GetComponent<EffectHolder>()->_effect;
    EXPECT_EQ(1, holder._effect.ReferencesCount());
    EXPECT_EQ(0, copied.ReferencesCount());
    // Different state objects mean that a later change to one contract's count cannot show up in
    // the other.
    EXPECT_NE(holder._effect.State(), copied.State());
    EXPECT_EQ(&copy.Child(0).GetTransform(), copied.AssetContainer());  // re-pointed into the copy
}

}  // namespace
