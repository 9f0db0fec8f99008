/*
 * Checks which addresses are accepted as web addresses, and what opening one reports and logs
 * while the browser is switched off.
 */
#include "platform/runtime/UrlOpener.h"

#include <gtest/gtest.h>

namespace platform::runtime {
namespace {

TEST(UrlOpener, OpensOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool openable;
    };
    for (auto c :
         {Case{"http://example.com", true}, Case{"https://example.com/more?app_id=tide_whistle&qvrel=7", true},
          Case{"HTTPS://Example.com", true}, Case{"http://127.0.0.1:8080/", true}, Case{"ftp://example.com", false},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"mailto:a@b.c", false},
          Case{"example.com", false}, Case{"http:example.com", false}, Case{"http://", false},
          Case{"https:///path", false}, Case{"http://exa mple.com", false}, Case{"http://example.com/\n", false},
          Case{" http://example.com", false}, Case{"", false}})
        EXPECT_EQ(UrlOpener::isOpenable(c.url), c.openable) << c.url;
}

// Before a window exists (and always headless) an accepted address is only logged.
TEST(UrlOpener, WithoutAWindowLogsInsteadOfOpening) {
    UrlOpener::instance().setBrowserEnabled(false);
    ::testing::internal::CaptureStderr();
    // The result tells whether the address was accepted, not whether a browser opened it.
    EXPECT_TRUE(UrlOpener::instance().open("https://example.com/"));
    EXPECT_FALSE(UrlOpener::instance().open("file:///etc/passwd"));
    auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not opening https://example.com/"), std::string::npos) << err;
    EXPECT_NE(err.find("refused to open 'file:///etc/passwd'"), std::string::npos) << err;
    // Clears the singletons so that the switched-off browser does not carry over into later tests.
    Singletons::destroyAll();
}

}   // namespace
}   // namespace platform::runtime
