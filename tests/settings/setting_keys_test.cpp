// Tests of the key table: label shape, uniqueness and how many keys are read when.
// The defaults of the record are checked for the keys whose default is not 0 or empty.
#include <gtest/gtest.h>

#include <set>

#include "settings/settings.h"

namespace tessaro {
namespace {

TEST(SettingKeys, LabelsAreTwelveCharactersEndingInAColon) {
    std::set<std::string_view> labels;
    for (const SettingKey& key : settingKeys()) {
        EXPECT_EQ(key.label.size(), 12u) << "'" << key.label << "'";
        EXPECT_EQ(key.label.back(), ':') << key.label;
        EXPECT_TRUE(labels.insert(key.label).second) << "duplicate " << key.label;
    }
}

TEST(SettingKeys, CountsByWhenRead) {
    int startUp = 0, both = 0, hillCycle = 0, rates = 0;
    for (const SettingKey& key : settingKeys()) {
        startUp += key.readAt == ReadAt::StartUp;
        both += key.readAt == ReadAt::StartUpAndHillCycle;
        hillCycle += key.readAt == ReadAt::HillCycle;
        rates += key.type == KeyType::Rate;
    }
    // 69 keys of the file format plus "threads    :" and "migrate    :", both re-read at every
    // hill cycle, and "islands    :" and "ConfirmTop :", read at start-up only.
    EXPECT_EQ(settingKeys().size(), 73u);
    EXPECT_EQ(startUp, 19);
    EXPECT_EQ(both, 51);
    EXPECT_EQ(hillCycle, 3);
    EXPECT_EQ(rates, 6);
}

TEST(SettingKeys, DefaultsOfTheRecord) {
    const Settings s;
    EXPECT_EQ(s.marsCommand, "exmars");
    EXPECT_EQ(s.strategyWeights, (std::array<std::int32_t, 5>{1000, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(s.datWeight, 100);
    EXPECT_EQ(s.mutation, 1);
    EXPECT_EQ(s.soupSize, 100);
    EXPECT_EQ(s.topology, 4);
    EXPECT_EQ(s.soupIter, 20);
    EXPECT_FLOAT_EQ(s.mutSelect, 0.5f);
    EXPECT_EQ(s.minChanges, 1);
    EXPECT_EQ(s.enableSeed, 1);
    EXPECT_FLOAT_EQ(s.reInsChance, 0.05f);
    EXPECT_FLOAT_EQ(s.mutRate, 1.0f);
    EXPECT_FLOAT_EQ(s.instrRate, 0.01f);
    EXPECT_FLOAT_EQ(s.addrRate, 0.03f);
    EXPECT_FLOAT_EQ(s.dataRate, 0.05f);
    EXPECT_FLOAT_EQ(s.insertRate, 0.01f);
    EXPECT_FLOAT_EQ(s.deleteRate, 0.01f);
    EXPECT_FLOAT_EQ(s.swapRate, 0.0f);
    EXPECT_FLOAT_EQ(s.dupLine, 0.2f);
    EXPECT_FLOAT_EQ(s.incDec, 0.5f);
    EXPECT_FLOAT_EQ(s.bigNum, 0.5f);
    EXPECT_EQ(s.sdCustom, "@");
    EXPECT_EQ(s.swDisplay, 1);
    EXPECT_EQ(s.hillSize, 0);
    EXPECT_EQ(s.evoLen, 0);
    EXPECT_EQ(s.threads, 0);
}

}  // namespace
}  // namespace tessaro
