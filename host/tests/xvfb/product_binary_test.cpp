// The product never reads the test build's camera switch: its name is not even in the binary.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(ProductBinary, HasNoMockCameraSwitch) {
    std::ifstream in(VESK_BINARY, std::ios::binary);
    ASSERT_TRUE(in) << VESK_BINARY;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.find("VESK_TEST_MOCK_CAMERA"), std::string::npos);
    EXPECT_EQ(bytes.find("VESK_TEST_ASSET_BLOB"), std::string::npos);
}

}  // namespace
