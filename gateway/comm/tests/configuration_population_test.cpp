// Population over a source whose collections fill while it waits, with the
// cycle scaled to a millisecond.

#include "gateway/comm/configuration_population.h"

#include "gateway/comm/tests/log_capture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using namespace ArdoComm;
using namespace std::chrono_literals;
using Tessel::Model::ConfigurationModelSet;

/// A live configuration: its collections, and what arrives after how many looks.
class FakeSource : public PopulationSource {
public:
    PopulationValues Values() const override { return values; }
    void ReadCollections(const std::function<void(const ConfigurationModelSet&)>& read) const override {
        std::lock_guard lock(mutex_);
        ++looks_;
        for (auto& [at, arrive] : arrivals_) {
            if (at == looks_) {
                arrive(collections_);
            }
        }
        read(collections_);
    }
    /// Changes the collections at the given look (1 is the first).
    void at(int look, std::function<void(ConfigurationModelSet&)> arrive) {
        arrivals_.emplace_back(look, std::move(arrive));
    }
    void now(const std::function<void(ConfigurationModelSet&)>& change) {
        std::lock_guard lock(mutex_);
        change(collections_);
    }
    int looks() const {
        std::lock_guard lock(mutex_);
        return looks_;
    }

    PopulationValues values;

private:
    mutable std::mutex mutex_;
    mutable ConfigurationModelSet collections_;
    mutable int looks_ = 0;
    std::vector<std::pair<int, std::function<void(ConfigurationModelSet&)>>> arrivals_;
};

PopulationSettings fast() { return {1ms, 10s}; }

void addRelays(ConfigurationModelSet& c, std::uint16_t n) {
    for (std::uint16_t i = 0; i < n; ++i) {
        c.relays.emplace(i, Tessel::Model::RelayModel(i));
    }
}

/// Fills the three collections the initial wait looks at.
void devicesPresent(FakeSource& source) {
    source.now([](ConfigurationModelSet& c) {
        addRelays(c, 1);
        c.isos.emplace(0, Tessel::Model::ISOModel(0));
        c.uplResources.emplace(0, Tessel::Model::UPLResourceModel(0));
        c.configuration.settingAD.reset(0); // no tallies
    });
}

TEST(ConfigurationPopulation, IdentityOnlyWhenNothingIsAsked) {
    CommTest::LogCapture log;
    FakeSource source;
    devicesPresent(source);
    source.values.frameType = 14;
    source.values.frameAddress = 0xC0000202;
    source.values.extensionValue32 = 300;
    source.values.panelCount = 4;
    source.values.priorityRange1 = 0x0801;
    source.values.optionWord = 0x2040;
    source.values.capabilityStates[79] = 2;
    source.values.cards.resize(3);
    source.values.primaryFrameFirstValue = 7;
    source.now([](ConfigurationModelSet& c) {
        for (std::uint16_t i = 0; i < 3; ++i) {
            c.madis.emplace(i, Tessel::Model::MADIConfigurationModel(i)); // one per card
        }
    });

    ConfigurationModelSet target;
    ConfigurationPopulation population(source, fast());
    ASSERT_TRUE(population.Populate(target));

    const auto& config = target.configuration;
    EXPECT_EQ(config.frameTable.cardCount.value(), 3);
    EXPECT_EQ(config.settingK.value(), 3);
    EXPECT_EQ(config.settingH.value(), 300);
    EXPECT_EQ(config.settingL.value(), 4);
    EXPECT_EQ(config.settingP.value(), 255);
    EXPECT_TRUE(config.optionFlag13.value());
    EXPECT_TRUE(config.optionFlag6.value());
    EXPECT_EQ(config.priorityRange1Maximum.value(), 8);
    EXPECT_EQ(config.priorityRange1Minimum.value(), 1);
    EXPECT_EQ(config.text1.value(), "NET");
    EXPECT_EQ(config.text2.value(), "192.0.2.2");
    EXPECT_EQ(config.text3.value(), "0.0.0.0");
    EXPECT_EQ(config.maximumDimLevel.value(), 27);
    EXPECT_EQ(config.settingW.value(), 192);
    EXPECT_TRUE(config.frameKindBrask.value() && config.frameKindDunbrae.value());
    EXPECT_FALSE(config.frameKindDunbraeBrask.value());
    EXPECT_FALSE(config.frameKindFenwray3.isSet());
    EXPECT_EQ(config.settingAH.value(), 7);
    EXPECT_EQ(target.madis.size(), 3u);
    EXPECT_EQ(log.count("    Populating MADI config (3)..."), 1u);
    EXPECT_EQ(log.count("    Populating"), 2u); // the configuration, then the MADI block only
}

TEST(ConfigurationPopulation, CountReachedInTheLastCycleCompletesTheBlock) {
    struct Case {
        int arrivalLook;
        bool result;
    };
    // The first look, then one after each of the 100 cycles: look 101 is the last.
    for (const Case c : {Case{101, true}, Case{102, false}}) {
        CommTest::LogCapture log;
        FakeSource source;
        ConfigurationModelSet target;
        target.configuration.gpiOutputCount = 3;
        devicesPresent(source);
        const int initialLooks = 2; // the initial wait (devices present at once) and the identity copy
        source.at(initialLooks + c.arrivalLook, [](ConfigurationModelSet& s) { addRelays(s, 3); });
        ConfigurationPopulation population(source, fast());
        EXPECT_EQ(population.Populate(target), c.result) << "arriving at look " << c.arrivalLook;
        EXPECT_EQ(log.count("    Populating Relays (3)..."), 1u);
        EXPECT_EQ(log.count("    Relay request timeout..."), c.result ? 0u : 1u);
        EXPECT_EQ(target.relays.size(), c.result ? 3u : 0u);
    }
}

TEST(ConfigurationPopulation, WaitsAndTimeOutsOfThePlan) {
    struct Case {
        const char* what;
        std::function<void(FakeSource&, ConfigurationModelSet&)> setUp;
        bool result;
        std::string line;
    };
    const Case cases[] = {
        {"one keypanel password of two",
         [](FakeSource& s, ConfigurationModelSet&) {
             s.values.capabilityStates[55] = 2;
             s.now([](ConfigurationModelSet& c) {
                 c.keypanelPasswords.emplace(0, Tessel::Model::KeypanelPasswordModel(0));
             });
         },
         false, "    Keypanel passwords request timeout..."},
        {"program listen sources of 32 ports wait for 33",
         [](FakeSource& s, ConfigurationModelSet& t) {
             s.values.capabilityStates[100] = 2;
             for (std::uint16_t p = 0; p < 32; ++p) {
                 t.ports.emplace(p, Tessel::Model::PortModel(p));
             }
             s.now([](ConfigurationModelSet& c) {
                 for (std::uint16_t p = 0; p < 32; ++p) {
                     c.pgmListenSources.emplace(p, Tessel::Model::PGMListenSourceModel(p));
                 }
             });
         },
         false, "    Populating program listen sources (33)..."},
        {"Gessa32 count never arrives: warned, collection goes on",
         [](FakeSource& s, ConfigurationModelSet&) {
             s.values.capabilityStates[94] = 2;
             s.values.panelCount = 2;
         },
         true, "    Gessa32s request timeout..."},
        {"a DIM without its volume",
         [](FakeSource& s, ConfigurationModelSet&) {
             s.values.dimCount = 1;
             s.now([](ConfigurationModelSet& c) {
                 Tessel::Model::DIMModel dim(0);
                 dim.members.edit();
                 dim.name = std::string("D1");
                 c.dims.emplace(0, dim);
             });
         },
         false, "    DIMs param timeout..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CommTest::LogCapture log;
        FakeSource source;
        devicesPresent(source);
        ConfigurationModelSet target;
        c.setUp(source, target);
        ConfigurationPopulation population(source, fast());
        EXPECT_EQ(population.Populate(target), c.result);
        EXPECT_EQ(log.count(c.line), 1u);
    }
}

TEST(ConfigurationPopulation, CancelEndsTheWaitAtOnce) {
    FakeSource source; // nothing ever arrives
    ConfigurationModelSet target;
    target.configuration.gpiOutputCount = 5;
    ConfigurationPopulation population(source, {200ms, 60s});
    std::thread canceller([&] {
        std::this_thread::sleep_for(50ms);
        population.Cancel();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(population.Populate(target));
    canceller.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s); // not 3 s of initial wait plus 20 s
}

TEST(ConfigurationPopulation, AdvanceStopsAtEachWaitAndGoesOnFromIt) {
    CommTest::LogCapture log;
    FakeSource source;
    ConfigurationModelSet target;
    target.configuration.gpiOutputCount = 3;
    target.configuration.isoCount = 1;
    ConfigurationPopulation population(source, fast());
    using Progress = ConfigurationPopulation::Progress;

    // The devices never come: the initial wait ends at its 15 cycles.
    ASSERT_EQ(population.Advance(target), Progress::Waiting);
    const void* initial = population.WaitId();
    std::this_thread::sleep_until(population.WaitEnd());
    ASSERT_EQ(population.Advance(target), Progress::Waiting);
    EXPECT_NE(population.WaitId(), initial) << "at the relays now";
    const void* relays = population.WaitId();
    const auto relaysEnd = population.WaitEnd();

    // Two of three relays: the same wait, to the same end.
    source.now([](ConfigurationModelSet& c) { addRelays(c, 2); });
    ASSERT_EQ(population.Advance(target), Progress::Waiting);
    EXPECT_EQ(population.WaitId(), relays);
    EXPECT_EQ(population.WaitEnd(), relaysEnd);
    source.now([](ConfigurationModelSet& c) { addRelays(c, 3); });
    ASSERT_EQ(population.Advance(target), Progress::Waiting);
    EXPECT_EQ(target.relays.size(), 3u);

    // The ISO never comes: the collection fails once its wait has run out.
    std::this_thread::sleep_until(population.WaitEnd());
    EXPECT_EQ(population.Advance(target), Progress::Failed);
    EXPECT_EQ(population.Advance(target), Progress::Failed) << "ended";
    EXPECT_EQ(log.count("    Populating configuration..."), 1u);
    EXPECT_EQ(log.count("    Populating Relays (3)..."), 1u);
    EXPECT_EQ(log.count("    Relay request timeout..."), 0u);
    EXPECT_EQ(log.count("    ISO request timeout..."), 1u);
}

TEST(ConfigurationPopulation, TooManyCardsEndsBeforeCopying) {
    CommTest::LogCapture log;
    FakeSource source;
    devicesPresent(source);
    source.values.cards.resize(171);
    source.values.panelCount = 9;
    ConfigurationModelSet target;
    ConfigurationPopulation population(source, fast());
    EXPECT_FALSE(population.Populate(target));
    EXPECT_FALSE(target.configuration.frameTable.cardCount.isSet());
    EXPECT_FALSE(target.configuration.settingL.isSet());
}

} // namespace
