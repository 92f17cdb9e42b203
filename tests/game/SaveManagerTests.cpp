/*
 * Tests typed saving and loading over a real SQLite file, from plain reads to a database that
 * another writer keeps locked. Writes pass through SaveManager into the store, and a second
 * read-only connection then shows what has truly reached the disk, as opposed to what the
 * manager's own reads return. Batches delay that moment until the outermost one closes, and
 * AfterCommit callbacks wait for it too. The last test builds its manager by hand because it needs
 * a short retry time on the store.
 */
#include "game/SaveManager.h"

#include "flow/SaveManagerInstaller.h"
#include "game/Signals.h"
#include "support/TempFolder.h"
#include "support/WriteLockHolder.h"

#include "platform/di/Container.h"
#include "platform/prefs/SqlitePreferencesStore.h"
#include "platform/signals/SignalBus.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using Implementations::Game::SaveManager;
using Implementations::Game::SaveManagerInstaller;
using Implementations::Game::SaveParameterSignal;

// A SaveManager as the game wires it: made by the container over the real
// SQLite store in a temp folder.
class SaveManagerTest : public testing::Test {
protected:
    SaveManagerTest() : _store(platform::SqlitePreferencesStore::Open(File())) {
        _container.BindInstance(_bus);
        // Bound under the base type, so that whoever asks for a PreferencesStore gets this SQLite
        // one.
        _container.BindInstance<platform::PreferencesStore>(*_store);
        _container.Inject(_installer);
        _installer.InstallBindings();
        saveManager = &_container.Resolve<SaveManager>();
    }

    std::filesystem::path File() const { return _folder / "prefs.sqlite"; }

    // What a second connection reads: only what was flushed to disk.
    std::optional<std::string> Durable(const std::string& key) const {
        // A fresh connection for each call sees committed data only, so a write still pending in
        // an open batch reads as absent.
        const auto other = platform::SqlitePreferencesStore::OpenReadOnly(File());
        return other->Has(key) ? std::optional(other->Get(key, "")) : std::nullopt;
    }

    // Writes straight to the store, past SaveManager, to plant texts that its typed writes
    // wouldn't produce.
    void Store(const std::string& key, const std::string& text) { _store->Set(key, text); }

    platform::SignalBus& Bus() { return _bus; }

    // Points at the instance resolved from the container; the fixture doesn't delete it.
    SaveManager* saveManager = nullptr;

private:
    // Destruction runs in reverse, so the container goes before the bus and the store bound in it,
    // and the folder is removed after the store is closed.
    testing_support::TempFolder _folder;
    std::unique_ptr<platform::SqlitePreferencesStore> _store;
    platform::SignalBus _bus;
    platform::Container _container;
    SaveManagerInstaller _installer;
};

TEST_F(SaveManagerTest, TypedReadsParseTheStoredTextOrFallBackToTheDefault) {
    struct Case {
        std::optional<std::string> stored;  // nullopt: the key is absent
        int intDefault;
        int expectedInt;
        float floatDefault;
        float expectedFloat;
        std::size_t warnings;  // texts that do not parse as the type asked for: once a key
    };
    const Case cases[] = {
        {std::nullopt, 7, 7, 1.5f, 1.5f, 0},
        {"300", 0, 300, 0.0f, 300.0f, 0},  // an int text reads as a float too
        {"0", 150, 0, 300.0f, 0.0f, 0},    // a stored 0 is a value, not a missing key
        {"-12", 0, -12, 0.0f, -12.0f, 0},
        {"1,5", 9, 9, 0.0f, 1.5f, 1},  // written under a comma locale
        {"2.25", 9, 9, 0.0f, 2.25f, 1},
        {"lots", 3, 3, 2.5f, 2.5f, 1},
    };
    int row = 0;
    for (const Case& c : cases) {
        // A new key for each row keeps the once-per-key warnings of one row from affecting the
        // next; "lots" ends up as key6, which is read again below.
        const std::string key = "key" + std::to_string(row++);
        if (c.stored) {
            Store(key, *c.stored);
        }
        const testing_support::LogCapture log;
        EXPECT_EQ(saveManager->GetParameter(key, c.intDefault), c.expectedInt) << key;
        EXPECT_FLOAT_EQ(saveManager->GetParameter(key, c.floatDefault), c.expectedFloat) << key;
        const auto warnings = log.Texts(spdlog::level::warn);
        // Both reads of "lots" fail, yet one warning is expected, because the key has already been
        // reported by the int read. For "1,5" the int read warns and the float read succeeds.
        ASSERT_EQ(warnings.size(), c.warnings) << key;
        for (const std::string& warning : warnings) {
            EXPECT_NE(warning.find("\"" + key + "\""), std::string::npos) << warning;
        }
    }
    EXPECT_EQ(saveManager->GetParameter("absent", "none"), "none");
    const testing_support::LogCapture again;
    // Still falls back to the default; only the repeated warning is dropped.
    EXPECT_EQ(saveManager->GetParameter("key6", 3), 3);
    EXPECT_TRUE(again.Texts(spdlog::level::warn).empty()) << "a bad value read every frame is said once";
}

TEST_F(SaveManagerTest, EveryWriteIsFlushedAsItsTextBeforeItReturns) {
    saveManager->SaveForceParameter("CurrentLevel", 4);
    EXPECT_EQ(Durable("CurrentLevel"), "4");
    saveManager->SaveForceParameter("HealthStatTank", 312.75f);
    EXPECT_EQ(Durable("HealthStatTank"), "312.75");
    saveManager->SaveForceParameter("MoneyCounter", -20);
    EXPECT_EQ(Durable("MoneyCounter"), "-20");
    saveManager->SaveForceParameter("note", "kept as it is, 1,5");
    EXPECT_EQ(Durable("note"), "kept as it is, 1,5");

    saveManager->SaveForceParameter("DamageDealtStatSoldier", 0.1f);
    // Compared exactly, not with a tolerance: the stored text must carry enough digits to give
    // back the same float.
    EXPECT_EQ(saveManager->GetParameter("DamageDealtStatSoldier", 0.0f), 0.1f);
    EXPECT_EQ(saveManager->GetParameter("note", ""), "kept as it is, 1,5");
}

TEST_F(SaveManagerTest, ABatchMakesItsWritesDurableTogetherWhenTheOutermostOneCloses) {
    {
        const SaveManager::Batch purchase(*saveManager);
        saveManager->SaveForceParameter("damage", 30);
        {
            const SaveManager::Batch spending(*saveManager);  // the money service, inside the purchase
            saveManager->SaveForceParameter("MoneyCounter", 900);
        }
        // The inner batch has closed by now, but its write stays pending until the outer one does.
        EXPECT_EQ(Durable("MoneyCounter"), std::nullopt) << "a nested batch joins the outer one";
        saveManager->SaveForceParameter("damagePriceLevel", 2);
        EXPECT_EQ(saveManager->GetParameter("damage", 0), 30) << "reads see the batch's writes at once";
        EXPECT_EQ(Durable("damage"), std::nullopt);
    }
    EXPECT_EQ(Durable("damage"), "30");
    EXPECT_EQ(Durable("MoneyCounter"), "900");
    EXPECT_EQ(Durable("damagePriceLevel"), "2");

    // An action that fails half-way leaves nothing of itself on disk.
    EXPECT_THROW(
        {
            const SaveManager::Batch failed(*saveManager);
            saveManager->SaveForceParameter("hp", 350);
            throw std::runtime_error("the purchase failed");
        },
        std::runtime_error);
    // The exception left the batch's scope before completion, so its write was discarded instead
    // of committed.
    EXPECT_EQ(Durable("hp"), std::nullopt);
    saveManager->SaveForceParameter("CurrentLevel", 2);
    EXPECT_EQ(Durable("CurrentLevel"), "2") << "writes after the batch flush at once again";
    EXPECT_EQ(Durable("hp"), std::nullopt);
    // The discarded value is gone from the manager's own reads too, not just from the disk.
    EXPECT_EQ(saveManager->GetParameter("hp", 0), 0);
}

TEST_F(SaveManagerTest, ASeedingReaderWritesItsSeedForAMissingKeyOrAStoredZero) {
    // The rule the vehicle and the weapons follow for their stats.
    const auto readSeeded = [this](const std::string& key, int seed) {
        // The default of 0 makes a missing key and a stored 0 look the same, so both get the seed.
        int value = saveManager->GetParameter(key, 0);
        if (value == 0) {
            saveManager->SaveForceParameter(key, seed);
            // Read back so that the caller gets the value as stored.
            value = saveManager->GetParameter(key, 0);
        }
        return value;
    };
    Store("fireRate", "0");  // upgraded all the way down
    Store("damage", "40");

    EXPECT_EQ(readSeeded("fireRate", 150), 150);
    EXPECT_EQ(readSeeded("damage", 25), 40);
    EXPECT_EQ(readSeeded("hp", 300), 300);
    EXPECT_EQ(Durable("fireRate"), "150");
    EXPECT_EQ(Durable("hp"), "300");
    EXPECT_EQ(saveManager->GetParameter("hp", 0.0f), 300.0f);
}

TEST_F(SaveManagerTest, SaveParameterSignalStoresAndFlushesOnePreference) {
    // The signal carries the value as text, and the typed read below parses it as an int.
    Bus().Fire(SaveParameterSignal{"MoneyPull", "75"});
    EXPECT_EQ(Durable("MoneyPull"), "75");
    EXPECT_EQ(saveManager->GetParameter("MoneyPull", 0), 75);
}

TEST(SaveManagerOnAHeldStore, WhatReportsAResultRunsOnlyOnceTheResultIsOnDisk) {
    struct Case {
        const char* name;
        bool releasedInTime;
    };
    for (const Case test : {Case{"released in time", true}, Case{"held for good", false}}) {
        SCOPED_TRACE(test.name);
        const testing_support::TempFolder folder;
        const auto file = folder / "prefs.sqlite3";
        // The store keeps retrying a locked write for 400 ms, which sets the limit between the two
        // cases.
        const auto store = platform::SqlitePreferencesStore::Open(file, {.retryFor = std::chrono::milliseconds(400)});
        platform::SignalBus bus;
        bus.Declare<SaveParameterSignal>();
        SaveManager saveManager;
        saveManager.Construct(bus, *store);
        // Uses its own read-only connection, so it can be called inside the callback to see
        // whether the value was already committed when the report ran.
        const auto onDisk = [&] { return platform::SqlitePreferencesStore::OpenReadOnly(file)->Get("MoneyCounter", ""); };

        // Takes the write lock before the batch starts, so the commit meets a locked database.
        auto holder = std::make_unique<testing_support::WriteLockHolder>(file);
        std::thread release;
        if (test.releasedInTime) {
            release = std::thread([&] {
                // 150 ms is well inside the 400 ms retry time, so the commit first waits and then
                // succeeds.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                holder->Release();
            });
        }
        std::vector<std::string> reported;
        // Closing the batch is part of what must not throw, even when the commit fails for good.
        EXPECT_NO_THROW({
            const SaveManager::Batch result(saveManager);
            saveManager.SaveForceParameter("MoneyCounter", 145);
            saveManager.AfterCommit([&] { reported.push_back("banked " + onDisk()); });
            EXPECT_TRUE(reported.empty()) << "reported before the commit";
        });
        // The thread uses the holder by reference, so it must end before the holder goes away.
        if (release.joinable()) {
            release.join();
        }
        if (test.releasedInTime) {
            // The callback read 145 through a second connection, which shows that it ran after the
            // commit and not merely after the write.
            EXPECT_EQ(reported, std::vector<std::string>{"banked 145"});
            EXPECT_EQ(store->Failure(), "");
            continue;
        }
        EXPECT_TRUE(reported.empty());
        EXPECT_NE(store->Failure().find("locked"), std::string::npos) << store->Failure();
        // Freed only now, after the retries ran out; the failed write must not slip through once
        // the lock is gone.
        holder->Release();
        EXPECT_EQ(onDisk(), "");
        // Later writes neither throw into the game nor reach the disk, and
        // nothing reports them.
        EXPECT_NO_THROW(saveManager.SaveForceParameter("CurrentLevel", 2));
        saveManager.AfterCommit([&] { reported.push_back("later"); });
        EXPECT_TRUE(reported.empty());
        // Neither the failed batch nor the later write left a row, although the lock has been
        // released.
        EXPECT_EQ(platform::SqlitePreferencesStore::OpenReadOnly(file)->All().size(), 0u);
    }
}

}  // namespace
