/*
 * Checks how the hub carries an answer from a service call to its listener, and what it leaves in
 * the call log on the way. Nothing is delivered inside the call: answers queue up and a later
 * frame hands them over. Each queued answer is tied to a lifeline object, and destroying that
 * object cancels it. Where no script settles the outcome, the prompter's index selects one of the
 * prompt's outcomes. The last tests check that secrets handed to the services are blanked out of
 * the log.
 */
#include "ServicesFixture.h"

#include "platform/services/AndroidBilling.h"
#include "platform/services/Interstitials.h"
#include "platform/services/OfferWall.h"

namespace platform::services::test {
namespace {

using runtime::Lifeline;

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
    // Starting and caching ads raise no event on this listener, so the first frame brings only the
    // billing event.
    EXPECT_EQ(seen, std::vector<std::string>{"billing ready"});
    ads.showInterstitial("Main Menu");
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"billing ready", "ad Main Menu"}));
}

// A frame delivers only what was queued when it began. Were new posts taken in the same frame, a
// delivery that posts itself again would keep the frame from ending.
TEST_F(HubDelivery, WhatADeliveryPostsWaitsForTheNextFrame) {
    std::vector<int> order;
    const Lifeline target;
    hub().post(target, [&] {
        order.push_back(1);
        // Posted while 1 is being delivered, with 2 already queued, so the first frame gives 1, 2
        // and the second adds 3.
        hub().post(target, [&] { order.push_back(3); });
    });
    hub().post(target, [&] { order.push_back(2); });
    frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// An index out of range stands for a dismissed prompt: it answers with the safe choice, the first unless the
// prompt names another.
TEST_F(HubDelivery, AskPutsThePromptAndDeliversTheChosenOutcome) {
    struct Case {
        int choice;
        int safe;
        const char* outcome;
    };
    const Lifeline target;
    // An index in range wins over the safe one: choice 0 with safe 1 gives "cancel". Choice -1
    // with safe 1 gives "succeed". With -1 and 5 both are out of range, so index 0 is used and the
    // answer is "cancel".
    for (const auto c : {Case{0, 0, "cancel"}, Case{1, 0, "succeed"}, Case{7, 0, "cancel"}, Case{-1, 0, "cancel"},
                         Case{-1, 1, "succeed"}, Case{0, 1, "cancel"}, Case{-1, 5, "cancel"}}) {
        prompter->choice = c.choice;
        const ServicePrompt prompt{
            ServicePrompt::Kind::Question, "Stay", "?", {{"Go", "cancel"}, {"Stay", "succeed"}}, c.safe};
        std::string got;
        hub().answer("billing.purchase", prompt, target, [&](const ServiceOutcome& o) { got = o.word; });
        EXPECT_EQ(got, "") << "the player's answer waits for the frame too";
        frame();
        EXPECT_EQ(got, c.outcome) << "choice " << c.choice << ", safe " << c.safe;
    }
    // One question for each of the seven rows: a dismissal must not make the hub ask again.
    EXPECT_EQ(prompter->questions.size(), 7u);
}

// Whichever way an answer was on its way (posted, an event, a scripted outcome, a question the player answers
// later), it is dropped with its target: no delivery, no "operation -> outcome" in the log.
TEST_F(HubDelivery, AnswersForADestroyedTargetAreDropped) {
    Signal<int> signal;
    int delivered = 0;
    signal.add([&](const int&) { ++delivered; });
    const ServicePrompt question{ServicePrompt::Kind::Question, "Buy", "?", {{"No", "cancel"}, {"Yes", "succeed"}}};
    // Each entry queues one answer for the lifeline it is given. The first three wait in the hub;
    // the last waits with the prompter until the player answers.
    const std::function<void(const Lifeline&)> ways[] = {
        [&](const Lifeline& t) { hub().post(t, [&] { ++delivered; }); },
        [&](const Lifeline& t) { hub().emitLater(t, signal, 1); },
        [&](const Lifeline& t) { hub().answer("billing.restore", {}, t, [&](const ServiceOutcome&) { ++delivered; }); },
        [&](const Lifeline& t) {
            hub().answer("billing.purchase", question, t, [&](const ServiceOutcome&) { ++delivered; });
        },
    };
    // Keeps the prompter from answering by itself, so the question is still open when its target
    // is destroyed.
    prompter->hold = true;
    for (const auto& way : ways) {
        hub().log().clear();
        // Held by pointer so that it can be destroyed at a chosen moment, after the answer is
        // queued and before any frame runs.
        auto target = std::make_unique<Lifeline>();
        way(*target);
        target.reset();
        // Index 1 would be "succeed" for the purchase, so a delivery that slipped through would
        // show both in the counter and in the log.
        for (const auto& answer : prompter->held) answer(1);
        // Emptied so that the callback is not called a second time in the next round.
        prompter->held.clear();
        settle();
        EXPECT_EQ(delivered, 0);
        EXPECT_TRUE(hub().log().entriesOf("billing.restore -> succeed").empty());
        EXPECT_TRUE(hub().log().entriesOf("billing.purchase -> succeed").empty());
    }
}

TEST_F(HubDelivery, NoneNeverAnswers) {
    rules("billing.restore none\n");
    bool answered = false;
    hub().answer("billing.restore", {}, Lifeline(), [&](const ServiceOutcome&) { answered = true; });
    settle();
    EXPECT_FALSE(answered);
    // The log is what shows that the rule was used: the outcome is recorded even though nobody
    // receives it.
    EXPECT_EQ(hub().log().entriesOf("billing.restore"), std::vector<std::string>{"billing.restore -> none"});
}

TEST_F(HubDelivery, SecretsNeverReachTheCallLog) {
    const std::string signature = "0123456789abcdef0123456789abcdef01234567";
    const std::string publicKey = "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEA";
    const std::string secretKey = "T4mU4eNhyzrtJtv83349";
    Interstitials::instance().start("4f21c409cd1cb2fb7000001b", signature);
    AndroidBilling::instance().startBillingService(publicKey);
    OfferWall::instance().connect("a6f4-app", secretKey);
    settle();
    // Without this the loop below would pass on an empty log.
    ASSERT_FALSE(hub().log().entries().empty());
    for (const auto& entry : hub().log().entries())
        for (const auto& secret : {signature, publicKey, secretKey})
            EXPECT_EQ(entry.find(secret), std::string::npos) << entry;
    // Only the signature is replaced. The app id stays readable, so the entry still tells which
    // app was started.
    EXPECT_EQ(hub().log().entriesOf("interstitial.start").front(),
              "interstitial.start 4f21c409cd1cb2fb7000001b [redacted]");
}

TEST(Secrets, RedactsEverySecretWholeInTextAndJson) {
    Secrets secrets;
    secrets.add("abc");
    // One secret begins with the other. If the shorter were replaced first, "abcdef" would become
    // "[redacted]def" and leave part of the longer one in view.
    secrets.add("abcdef");
    secrets.add("");
    EXPECT_EQ(secrets.redact("x abcdef y abc abcabc"), "x [redacted] y [redacted] [redacted][redacted]");
    // Object keys are redacted as well as values, and the search goes into nested arrays. The
    // number 3 is left as it is.
    nlohmann::ordered_json value = {{"key abc", {"abcdef", 3}}, {"plain", "text"}};
    secrets.redact(value);
    EXPECT_EQ(value.dump(), R"({"key [redacted]":["[redacted]",3],"plain":"text"})");
}

}   // namespace
}   // namespace platform::services::test
