/*
 * Checks how contracts for one loaded asset share a single load and a single hold on the delivery.
 * The first request starts the load, and later ones join it or are answered from the cache. The
 * hold is given back when the last contract that has the asset is revoked or destroyed. The tests
 * use a loader of their own that counts its calls, which tells a cached answer from a new load.
 */
#include "assets/AddressableLoadProvider.h"

#include "AssetsFixture.h"
#include "support/LogCapture.h"

#include "platform/audio/AudioClip.h"
#include "platform/content/Catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace assets_testing;
using Clips = Implementations::Assets::AddressableLoadContract<platform::AudioClip>;
using platform::AssetReference;
using platform::AudioClip;

// Sound clips made by a loader that counts its loads and fails on request.
class LoadTest : public AssetsTest {
protected:
    void SetUp() override {
        folder.List("clip", "sound", "sounds/clip.wav");
        Start();
        delivery->RegisterLoader<AudioClip>(platform::AssetKind::Sound, [this](const std::filesystem::path&) {
            // Counted before the failure check, so a failed attempt is a load too.
            ++loads;
            if (failing) {
                throw std::runtime_error("the clip is unreadable");
            }
            // The path is not read, so no real sound file is needed.
            return AudioClip::FromSamples("clip", std::vector<std::int16_t>(8, 0), 1, 8000);
        });
    }

    Implementations::Assets::AddressableLoadProvider& Loader() {
        return container.Resolve<Implementations::Assets::AddressableLoadProvider>();
    }

    int loads = 0;
    // Read at each load, so a test can change it between requests.
    bool failing = false;
};

TEST_F(LoadTest, RequestsForOneAssetShareOneLoadAcrossContracts) {
    Clips first(AssetReference{"clip"});
    Clips second(AssetReference{"clip"});

    // All three requests are made before a frame runs, so they meet while the load is still under
    // way.
    auto a = Await(Manager().GetAsset<AudioClip>(first));
    auto b = Await(Manager().GetAsset<AudioClip>(first));
    auto c = Await(Manager().GetAsset<AudioClip>(second));
    ASSERT_TRUE(world.RunUntil([&] { return a->done && b->done && c->done; }, 10));

    EXPECT_EQ(1, loads);
    ASSERT_NE(nullptr, a->result);
    EXPECT_EQ(a->result, b->result);
    EXPECT_EQ(a->result, c->result);
    EXPECT_EQ(a->result, first.Asset());
    EXPECT_EQ(a->result, second.Asset());
    // The delivery is held once for the asset, not once for each contract.
    EXPECT_EQ(1, delivery->HoldCount("clip"));

    auto cached = Await(Manager().GetAsset<AudioClip>(second));
    ASSERT_TRUE(cached->done);  // a loaded asset is answered at once
    EXPECT_EQ(a->result, cached->result);
}

TEST_F(LoadTest, TheAssetGoesBackWithItsLastHolderWhileAPlayingSourceKeepsIt) {
    Clips first(AssetReference{"clip"});
    Clips second(AssetReference{"clip"});
    const std::shared_ptr<AudioClip> playing = Get<AudioClip>(first);  // as a sound source holds its clip
    ASSERT_EQ(playing, Get<AudioClip>(second));

    Manager().RevokeAsset(first);
    EXPECT_EQ(nullptr, first.AssetObject());
    EXPECT_EQ(playing, second.Asset());
    EXPECT_EQ(1, delivery->HoldCount("clip"));

    Manager().RevokeAsset(second);
    EXPECT_EQ(nullptr, second.AssetObject());
    EXPECT_EQ(0, delivery->HoldCount("clip"));
    EXPECT_FALSE(Loader().IsTracked("clip"));
    EXPECT_EQ("clip", playing->Name());  // still alive for the source that plays it

    const std::shared_ptr<AudioClip> reloaded = Get<AudioClip>(first);
    EXPECT_EQ(2, loads);
    // `playing` still keeps the old clip in memory, so the new one cannot share its address and
    // the comparison is sound.
    EXPECT_NE(playing, reloaded);
    EXPECT_EQ(1, delivery->HoldCount("clip"));
}

TEST_F(LoadTest, AHolderUnloadedWithoutRevokingNoLongerKeepsTheAsset) {
    Clips kept(AssetReference{"clip"});
    auto lost = std::make_unique<Clips>(AssetReference{"clip"});
    Get<AudioClip>(kept);
    Get<AudioClip>(*lost);
    lost.reset();  // its holder went with its scene

    // The destroyed contract no longer counts as a holder, which makes `kept` the last one, and
    // its revoke brings the hold to 0.
    Manager().RevokeAsset(kept);
    EXPECT_EQ(0, delivery->HoldCount("clip"));
}

TEST_F(LoadTest, AFailedLoadIsNotCachedAndTheNextRequestTriesAgain) {
    Clips contract(AssetReference{"clip"});
    failing = true;
    {
        const testing_support::LogCapture log;  // the delivery reports the failure
        EXPECT_EQ(nullptr, Get<AudioClip>(contract));
    }
    EXPECT_EQ(nullptr, contract.AssetObject());
    EXPECT_FALSE(Loader().IsTracked("clip"));

    failing = false;
    EXPECT_NE(nullptr, Get<AudioClip>(contract));
    // One failed load and one that succeeded.
    EXPECT_EQ(2, loads);
    EXPECT_NE(nullptr, contract.Asset());
}

TEST_F(LoadTest, ARevokeBeforeTheFirstLoadIsDoneLeavesItToFillTheCache) {
    Clips contract(AssetReference{"clip"});
    auto answer = Await(Manager().GetAsset<AudioClip>(contract));
    // The contract has no asset yet, so there is nothing to give back. The load is not cancelled,
    // and when it ends it answers the request and fills the contract.
    Manager().RevokeAsset(contract);

    ASSERT_TRUE(world.RunUntil([&] { return answer->done; }, 10));
    ASSERT_NE(nullptr, answer->result);
    EXPECT_EQ(answer->result, contract.Asset());
    EXPECT_EQ(1, delivery->HoldCount("clip"));
}

}  // namespace
