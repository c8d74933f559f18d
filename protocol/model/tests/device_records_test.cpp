/*
 * Checks that new records carry the constructor's key as a set value while their other fields are
 * unset.
 */
#include "protocol/model/device_records.h"

#include <gtest/gtest.h>

namespace Tessel::Model {
namespace {

TEST(DeviceRecords, FreshRecordsCarryTheirKeyAndDefaults) {
    const PGMListenSourceModel source(7);
    EXPECT_TRUE(source.index.isSet());
    EXPECT_EQ(*source.index, 7);
    EXPECT_FALSE(source.source.isSet());
    // An unset field can still be read and yields its default, here 0xFFFF, so isSet has to be
    // asked to tell the two apart.
    EXPECT_EQ(*source.source, 0xFFFF);

    const XPTFIModel xpt(3);
    EXPECT_EQ(xpt.forces.size(), 2400u);
    EXPECT_TRUE(xpt.forces.none());
    EXPECT_TRUE(xpt.inhibits.none());

    const MADIConfigurationModel madi(2);
    EXPECT_EQ(*madi.index, 2);
    EXPECT_FALSE(madi.channelValues[63].isSet());
    EXPECT_FALSE(madi.channelFlags[0].isSet());

    const PortAllocationCard card;
    EXPECT_FALSE(card.cardType.isSet());
    EXPECT_FALSE(card.groups[3].second.isSet());
}

} // namespace
} // namespace Tessel::Model
