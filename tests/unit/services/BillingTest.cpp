/*
 * Runs the Android and App Store billing services against rule texts that decide how each request
 * ends, and compares the events they emit. The fixtures fetch the service, attach a collecting
 * handler and start it; settle() then lets the answers arrive before anything is checked. Table
 * cases begin with freshStart(), while restart() stands for a later run of the game in which
 * earlier purchases are still recorded. Product rules say which items are managed, and those are
 * the ones that can be restored.
 */
#include "ServicesFixture.h"

#include "platform/services/AndroidBilling.h"
#include "platform/services/AppStoreBilling.h"

namespace platform::services::test {
namespace {

using AndroidType = AndroidBillingEvent::Type;
using AppStoreType = AppStoreEvent::Type;

class AndroidBillingFixture : public ServicesFixture {
protected:
    // Starts the service and collects every event from then on.
    AndroidBilling& started() {
        auto& billing = AndroidBilling::instance();
        billing.events().add([this](const AndroidBillingEvent& e) { events.push_back(e); });
        billing.startBillingService("public-key");
        frame();
        // The frame has delivered the answer to the start request; dropping it leaves a test with
        // only the events its own requests cause.
        events.clear();
        return billing;
    }

    std::vector<AndroidBillingEvent> events;
};

TEST_F(AndroidBillingFixture, PurchaseOutcomes) {
    struct Case {
        const char* rule;
        // The prompter's answer, which matters for the ask rows: 1 buys and 0 declines.
        int choice;
        std::vector<AndroidType> types;
        // Expected of the first event only; it is None in every row but those that end in
        // PurchaseFailed.
        BillingErrorReason reason;
    };
    const Case cases[] = {
        {"billing.purchase succeed", 0, {AndroidType::PurchaseSucceeded}, BillingErrorReason::None},
        {"billing.purchase cancel", 0, {AndroidType::UserCancelled}, BillingErrorReason::None},
        {"billing.purchase expire", 0, {AndroidType::SubscriptionExpired}, BillingErrorReason::None},
        {"billing.purchase fail user-cancelled", 0, {AndroidType::PurchaseFailed}, BillingErrorReason::UserCancelled},
        {"billing.purchase fail developer-error", 0, {AndroidType::PurchaseFailed}, BillingErrorReason::DeveloperError},
        {"billing.purchase refund",
         0,
         {AndroidType::PurchaseSucceeded, AndroidType::PurchaseRefunded},
         BillingErrorReason::None},
        {"billing.purchase none", 0, {}, BillingErrorReason::None},
        {"billing.purchase ask", 1, {AndroidType::PurchaseSucceeded}, BillingErrorReason::None},
        {"billing.purchase ask", 0, {AndroidType::UserCancelled}, BillingErrorReason::None},
    };
    for (const auto& c : cases) {
        freshStart();
        rules(std::string(c.rule) + "\n");
        // The rules and the choice must be in place before the purchase, since they decide its
        // outcome.
        prompter->choice = c.choice;
        started().purchase("com.quorvane.tidewhistle.coins1");
        settle();
        EXPECT_EQ(typesOf(events), c.types) << c.rule;
        // The none row leaves the list empty, and front() of an empty vector is undefined.
        if (!events.empty()) {
            EXPECT_EQ(events.front().itemId, "com.quorvane.tidewhistle.coins1") << c.rule;
            EXPECT_EQ(events.front().reason, c.reason) << c.rule;
        }
    }
}

TEST_F(AndroidBillingFixture, RefusesWhatTheServiceCannotTake) {
    struct Case {
        const char* rules;
        bool supported;
        std::vector<AndroidType> onStart;
    };
    for (const auto& c : {Case{"billing.start unsupported\n", true, {AndroidType::ServiceNotSupported}},
                          Case{"billing.supported no\n", false, {AndroidType::ServiceNotSupported}},
                          Case{"billing.start none\n", true, {}}}) {
        freshStart();
        events.clear();
        rules(c.rules);
        // started() is not used here because it clears the events of the start, which this test
        // compares.
        auto& billing = AndroidBilling::instance();
        billing.events().add([this](const AndroidBillingEvent& e) { events.push_back(e); });
        // Read before the start, so it is still true where only the answer to the start says the
        // service is not supported.
        EXPECT_EQ(billing.isSupported(), c.supported) << c.rules;
        billing.startBillingService("public-key");
        settle();
        EXPECT_EQ(typesOf(events), c.onStart) << c.rules;
        events.clear();
        billing.purchase("item");
        billing.restoreTransactions();
        settle();
        // A refusal is reported and not swallowed: one event for each request, in the order they
        // were made. This also holds where the start got no answer at all.
        ASSERT_EQ(events.size(), 2u) << c.rules;
        EXPECT_EQ(events[0].reason, BillingErrorReason::ServiceUnavailable);
        EXPECT_EQ(events[1].type, AndroidType::RestoreFailed);
        EXPECT_TRUE(prompter->questions.empty()) << "nothing is asked of the player";
    }
}

TEST_F(AndroidBillingFixture, ManagedItemsAreRestoredInALaterRunAndARefundTakesThemBack) {
    const std::string products = "store.product noads managed 2.99\nstore.product mount managed\n";
    rules(products + "billing.purchase succeed\n");
    auto& billing = started();
    // All three purchases succeed, but coins has no managed rule, so only the other two are
    // recorded as owned, in the order they were bought.
    billing.purchase("noads");
    billing.purchase("coins");
    billing.purchase("mount");
    settle();
    EXPECT_EQ(billing.owned().ids(), (std::vector<std::string>{"noads", "mount"}));

    restart();
    // The refund rule acts on purchases and leaves a restore alone: both items are replayed first,
    // and TransactionsRestored closes the list.
    rules(products + "billing.purchase refund\n");
    started().restoreTransactions();
    settle();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].itemId, "noads");
    EXPECT_EQ(events[1].itemId, "mount");
    EXPECT_EQ(events[2].type, AndroidType::TransactionsRestored);

    // An item that is already owned can be bought again; under the refund rule the success is
    // followed by a refund, which takes noads off the list and leaves mount.
    AndroidBilling::instance().purchase("noads");
    settle();
    EXPECT_EQ(AndroidBilling::instance().owned().ids(), std::vector<std::string>{"mount"});
    restart();
    EXPECT_EQ(AndroidBilling::instance().owned().ids(), std::vector<std::string>{"mount"}) << "the refund persists";
}

class AppStoreFixture : public ServicesFixture {
protected:
    AppStoreBilling& created() {
        events.clear();
        auto& store = AppStoreBilling::instance();
        store.events().add([this](const AppStoreEvent& e) { events.push_back(e); });
        // Creating the store brings no event of its own, as the single event in the next test
        // shows, so nothing has to be cleared afterwards.
        store.createStore();
        return store;
    }

    std::vector<AppStoreEvent> events;
};

TEST_F(AppStoreFixture, ProductDetailsCarryLocalisedPricesOfTheValidProducts) {
    rules("store.product pack2 consumable 4.99\nstore.product gone invalid\n");
    // pack1 has no rule and still comes back, at 0.99; gone is left out because its rule calls it
    // invalid. The others keep the order in which they were requested.
    created().loadProductDetails({"pack1", "pack2", "gone"});
    // The answer comes with a later frame and not from within the call.
    EXPECT_TRUE(events.empty());
    frame();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].type, AppStoreType::ProductDetailsLoaded);
    ASSERT_EQ(events[0].products.size(), 2u);
    EXPECT_EQ(events[0].products[0].productId, "pack1");
    EXPECT_DOUBLE_EQ(events[0].products[0].price, 0.99);
    EXPECT_EQ(events[0].products[0].localizedPrice, "$0.99");
    EXPECT_EQ(events[0].products[1].localizedPrice, "$4.99");
}

TEST_F(AppStoreFixture, OutcomesOfEachRequest) {
    using Request = void (*)(AppStoreBilling&);
    // Lambdas without captures convert to plain function pointers, which lets a table row name its
    // request.
    const Request load = [](AppStoreBilling& store) { store.loadProductDetails({"pack1"}); };
    const Request buy = [](AppStoreBilling& store) { store.purchase("pack1", 1); };
    const Request restore = [](AppStoreBilling& store) { store.restoreTransactions(); };
    // Makes three requests with no frame between them, so their answers must also come back in
    // this order.
    const Request all = [](AppStoreBilling& store) {
        store.loadProductDetails({"pack1"});
        store.purchase("pack1", 1);
        store.restoreTransactions();
    };
    struct Case {
        const char* rules;
        Request request;
        int choice;
        std::vector<AppStoreType> types;
    };
    // An invalid product fails even though the purchase rule says succeed. When the store is
    // unavailable, each request gets its own kind of failure instead of one shared event.
    const Case cases[] = {
        {"appstore.products fail\n", load, 0, {AppStoreType::ProductDetailsFailed}},
        {"appstore.purchase succeed\n", buy, 0, {AppStoreType::PurchaseSucceeded}},
        {"appstore.purchase cancel\n", buy, 0, {AppStoreType::PurchaseCancelled}},
        {"appstore.purchase fail\n", buy, 0, {AppStoreType::PurchaseFailed}},
        {"appstore.purchase ask\n", buy, 1, {AppStoreType::PurchaseSucceeded}},
        {"appstore.purchase ask\n", buy, 0, {AppStoreType::PurchaseCancelled}},
        {"store.product pack1 invalid\nappstore.purchase succeed\n", buy, 0, {AppStoreType::PurchaseFailed}},
        {"appstore.restore fail\n", restore, 0, {AppStoreType::RestoreFailed}},
        {"appstore.restore succeed\n", restore, 0, {AppStoreType::TransactionsRestored}},
        {"appstore.available no\n",
         all,
         0,
         {AppStoreType::ProductDetailsFailed, AppStoreType::PurchaseFailed, AppStoreType::RestoreFailed}},
    };
    for (const auto& c : cases) {
        freshStart();
        rules(c.rules);
        prompter->choice = c.choice;
        c.request(created());
        settle();
        EXPECT_EQ(typesOf(events), c.types) << c.rules;
        events.clear();
    }
}

TEST_F(AppStoreFixture, RestoreInALaterRunReplaysTheManagedPurchases) {
    rules("store.product vip managed\nappstore.purchase succeed\n");
    created().purchase("vip", 1);
    settle();
    restart();
    // The purchase rule is left out this time: the success below comes from the recorded purchase
    // and not from a new one.
    rules("store.product vip managed\n");
    created().restoreTransactions();
    settle();
    // A replayed item arrives as an ordinary PurchaseSucceeded, so a handler meets it just as it
    // meets a new purchase; TransactionsRestored marks the end.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, AppStoreType::PurchaseSucceeded);
    EXPECT_EQ(events[0].productId, "vip");
    EXPECT_EQ(events[1].type, AppStoreType::TransactionsRestored);
}

}   // namespace
}   // namespace platform::services::test
