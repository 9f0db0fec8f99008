#include "ServicesFixture.h"

#include "platform/services/AndroidBilling.h"
#include "platform/services/Interstitials.h"
#include "platform/services/OfferWall.h"

namespace platform::services::test {
namespace {

using HubDelivery = ServicesFixture;

TEST_F(HubDelivery, AnswersArriveOnTheNextFrameInTheOrderOfTheCalls) {
    rules("interstitial.show close\n");
    std::vector<std::string> seen;
    auto& ads = Interstitials::instance();
    auto& billing = AndroidBilling::instance();
    ads.events().add([&](const InterstitialEvent& e) { seen.push_back("ad " + e.location); });
    billing.events().add([&](const AndroidBillingEvent& e) {
        seen.push_back(e.type == AndroidBillingEvent::Type::ServiceReady ? "billing ready" : "billing other");
    });
    ads.start("app", "sig");
    ads.cacheInterstitial("Main Menu");
    billing.startBillingService("key");
    EXPECT_TRUE(seen.empty()) << "nothing is answered inside the call";
    frame();
    EXPECT_EQ(seen, std::vector<std::string>{"billing ready"});
    ads.showInterstitial("Main Menu");
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"billing ready", "ad Main Menu"}));
}

TEST_F(HubDelivery, WhatADeliveryPostsWaitsForTheNextFrame) {
    std::vector<int> order;
    hub().post([&] {
        order.push_back(1);
        hub().post([&] { order.push_back(3); });
    });
    hub().post([&] { order.push_back(2); });
    frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(HubDelivery, AskPutsThePromptAndDeliversTheChosenOutcome) {
    struct Case { int choice; const char* outcome; };
    for (const auto c : {Case{0, "cancel"}, Case{1, "succeed"}, Case{7, "cancel"}, Case{-1, "cancel"}}) {
        prompter->choice = c.choice;
        const ServicePrompt prompt{ServicePrompt::Kind::Question, "Buy", "?", {{"No", "cancel"}, {"Yes", "succeed"}}};
        std::string got;
        hub().answer("billing.purchase", prompt, [&](const ServiceOutcome& o) { got = o.word; });
        EXPECT_EQ(got, "") << "the player's answer waits for the frame too";
        frame();
        EXPECT_EQ(got, c.outcome) << "choice " << c.choice;
    }
    EXPECT_EQ(prompter->questions.size(), 4u);
}

TEST_F(HubDelivery, NoneNeverAnswers) {
    rules("billing.restore none\n");
    bool answered = false;
    hub().answer("billing.restore", {}, [&](const ServiceOutcome&) { answered = true; });
    settle();
    EXPECT_FALSE(answered);
    EXPECT_EQ(hub().log().entriesOf("billing.restore"), std::vector<std::string>{"billing.restore -> none"});
}

TEST_F(HubDelivery, SecretsNeverReachTheCallLog) {
    const std::string signature = "0123456789abcdef0123456789abcdef01234567";
    const std::string publicKey = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA";
    const std::string secretKey = "T4pJ0ySecretKey12345";
    Interstitials::instance().start("4f21c409cd1cb2fb7000001b", signature);
    AndroidBilling::instance().startBillingService(publicKey);
    OfferWall::instance().connect("a6f4-app", secretKey);
    settle();
    ASSERT_FALSE(hub().log().entries().empty());
    for (const auto& entry : hub().log().entries())
        for (const auto& secret : {signature, publicKey, secretKey})
            EXPECT_EQ(entry.find(secret), std::string::npos) << entry;
    EXPECT_EQ(hub().log().entriesOf("interstitial.start").front(), "interstitial.start 4f21c409cd1cb2fb7000001b [redacted]");
}

TEST(Secrets, RedactsEverySecretWholeInTextAndJson) {
    Secrets secrets;
    secrets.add("abc");
    secrets.add("abcdef");
    secrets.add("");
    EXPECT_EQ(secrets.redact("x abcdef y abc abcabc"), "x [redacted] y [redacted] [redacted][redacted]");
    nlohmann::ordered_json value = {{"key abc", {"abcdef", 3}}, {"plain", "text"}};
    secrets.redact(value);
    EXPECT_EQ(value.dump(), R"({"key [redacted]":["[redacted]",3],"plain":"text"})");
}

} // namespace
} // namespace platform::services::test
