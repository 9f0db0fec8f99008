/*
 * Checks how BillingManager reads the two currency balances from a save, and what it reports on
 * stderr when a value is of the wrong kind.
 */
#include "tidewhistle/billing/BillingManager.h"

#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using nlohmann::ordered_json;
using tidewhistle::BillingManager;

namespace {

// Fractions are cut (30.7 gives 30), numbers beyond int stop at its limits, and a missing balance
// is 0 without a report. A wrong kind resets only its own balance, so the premium 3 survives
// beside a text.
TEST(BillingManagerSave, BalancesAreReadAsCutNumbersAndAnythingElseStartsFromZeroWithALine) {
    struct Case {
        ordered_json billing;
        int standard, premium;
        const char* says;   // empty: nothing is reported
    };
    const Case cases[] = {
        {{{"standardCurrencyCredits", 1250}, {"premiumCurrencyCredits", 3}}, 1250, 3, ""},
        {{{"standardCurrencyCredits", 30.7}}, 30, 0, ""},
        {{{"standardCurrencyCredits", 1e12}, {"premiumCurrencyCredits", -1e12}}, INT_MAX, INT_MIN, ""},
        {{{"standardCurrencyCredits", "1250"}, {"premiumCurrencyCredits", 3}},
         0,
         3,
         "savegame: billing > standardCurrencyCredits: found a text, expected a number; it starts from 0"},
        {{{"premiumCurrencyCredits", true}}, 0, 0, "billing > premiumCurrencyCredits: found a boolean"},
        {5, 0, 0, "savegame: billing: found a number, expected an object"},
    };
    for (const Case& c : cases) {
        BillingManager& billing = BillingManager::instance();
        testing::internal::CaptureStderr();
        billing.readSave({{"billing", c.billing}});
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_EQ(billing.standardCurrencyCredits(), c.standard) << c.billing.dump();
        EXPECT_EQ(billing.premiumCurrencyCredits(), c.premium) << c.billing.dump();
        // Silence needs its own comparison, since searching for an empty text would succeed in any
        // report.
        if (*c.says)
            EXPECT_NE(reported.find(c.says), std::string::npos) << reported;
        else
            EXPECT_EQ(reported, "") << c.billing.dump();
        // Gives the next case a new manager, so no balance carries over.
        platform::runtime::Singletons::destroyAll();
    }
}

}   // namespace
