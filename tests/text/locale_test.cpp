#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "text/number_text.h"

namespace stormflow {
namespace {

// The window's toolkit switches the C library to the user's locale; with a
// Russian one, printf and strtod use a decimal comma. The number texts must
// not follow it.
class RussianLocale : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::setlocale(LC_ALL, nullptr);
        // The POSIX name first; Windows knows the locale by its own names.
        bool switched = false;
        for (const char* name : {"ru_RU.UTF-8", "Russian_Russia.1251", "ru-RU", "Russian"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                switched = true;
                break;
            }
        }
        ASSERT_TRUE(switched) << "no Russian locale; on Debian scripts/test generates ru_RU.UTF-8";
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 1.5);
        ASSERT_STREQ(printed, "1,5") << "the locale does not use a decimal comma";
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_F(RussianLocale, NumberTextsKeepTheFullStop) {
    EXPECT_EQ(ParseInputNumber("1.5"), 1.5);
    EXPECT_EQ(ParseInputNumber("1,5"), 1.0);
    EXPECT_EQ(ParseInputNumber("2.5E-1"), 0.25);
    EXPECT_EQ(FormatResultNumber(726.054155), " 726.05");
    EXPECT_EQ(FormatResultNumber(-0.2), "-.2");
}

}  // namespace
}  // namespace stormflow
