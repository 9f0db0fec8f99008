#pragma once
#include "platform/runtime/Singletons.h"
#include "platform/services/ServiceHub.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform::services::test {

// Answers every question with one fixed choice and closes every card at once, remembering what it was shown;
// with `hold` set it keeps the questions' answers for the test to give later, as a player who takes a while.
class FakePrompter final : public ServicePrompter {
public:
    void ask(const ServicePrompt& prompt, std::function<void(int)> answer) override {
        questions.push_back(prompt);
        if (hold)
            held.push_back(std::move(answer));
        else
            answer(choice);
    }
    void showCard(const ServicePrompt& card, std::function<void()> closed) override {
        cards.push_back(card);
        closed();
    }

    int choice = 1;
    bool hold = false;
    std::vector<std::function<void(int)>> held;
    std::vector<ServicePrompt> questions;
    std::vector<ServicePrompt> cards;
};

// The types of the events, in order.
template <class Event>
std::vector<typename Event::Type> typesOf(const std::vector<Event>& events) {
    std::vector<typename Event::Type> types;
    for (const auto& event : events) types.push_back(event.type);
    return types;
}

// The extension ids the fixture declares, as an application would.
inline constexpr std::string_view SCORE_SERVICE_ID = "test.ext.scores";
inline constexpr std::string_view VIDEO_ADS_ID = "test.ext.videos";

// A fresh services layer on an Android device over a temporary data dir and analytics log, with the two test
// extensions declared; restart() builds a new one on the same dir, as a second run of the game would.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void TearDown() override { runtime::Singletons::destroyAll(); }

    void start() {
        ServiceSettings settings;
        settings.dataDir = dataDir();
        settings.analyticsLog = _dir / "analytics.jsonl";
        settings.manufacturer = manufacturer;
        settings.clock = [this] { return now; };
        std::filesystem::create_directories(settings.dataDir);
        hub().configure(std::move(settings));
        hub().declareExtension(std::string(SCORE_SERVICE_ID), NativeExtensionKind::ScoreService);
        hub().declareExtension(std::string(VIDEO_ADS_ID), NativeExtensionKind::VideoAds);
        auto fake = std::make_unique<FakePrompter>();
        prompter = fake.get();
        hub().setPrompter(std::move(fake));
    }

    void restart() {
        runtime::Singletons::destroyAll();
        start();
    }

    // A new services layer on an empty data dir, for the next case of a table.
    void freshStart() {
        runtime::Singletons::destroyAll();
        std::filesystem::remove_all(dataDir());
        start();
    }

    static ServiceHub& hub() { return ServiceHub::instance(); }

    static void rules(const std::string& text) {
        const auto problems = hub().script().parse(text);
        ASSERT_TRUE(problems.empty()) << problems.front().line << ": " << problems.front().message;
    }

    static void frame() { hub().deliverPending(); }

    // Frames until nothing is pending (answers that lead to further answers).
    static void settle() {
        for (int i = 0; i < 10; ++i) frame();
    }

    std::filesystem::path dataDir() const { return _dir / "data"; }

    std::string analyticsText() const {
        std::ifstream in(_dir / "analytics.jsonl");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string manufacturer = "Android samsung";
    double now = 0;
    FakePrompter* prompter = nullptr;   // owned by the hub

private:
    testsupport::TemporaryDirectory _folder{"tw-services"};
    const std::filesystem::path& _dir = _folder.path();
};

}   // namespace platform::services::test
