/*
 * Lays out a bar of three tabs and follows its selection through the first layout, explicit choice
 * and taps. The bar makes its tabs through a factory and selects the first one during layout if
 * nothing was chosen before. Bar and tabs write into the same log, which exposes the order in
 * which tabs change and the bar announces it. Tests of taps validate first and clear the log, so
 * the initial selection does not mix with what they check.
 */
#include "platform/ui/TabBar.h"
#include "platform/ui/UiEvent.h"
#include "unit/ui/UiFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::ui;
using namespace platform::scene;
using ui_fixtures::Finger;
using ui_fixtures::Textures;

namespace {

// Logs the bar's changes with the selection they show, and every tab's own selection changes.
struct SelectionLog {
    TabBar* bar;
    std::vector<std::string> entries;

    // Reads the index from the bar when the event arrives, so an event sent before the selection
    // was updated would show up as a wrong number.
    void onBarChange(Event&) { entries.push_back("bar:" + std::to_string(bar->selectedIndex())); }
    void onTabChange(Event& e) {
        // Registered on tabs only, which makes the target of the event a Button.
        auto* tab = static_cast<Button*>(e.target());
        entries.push_back(tab->label() + (tab->isSelected() ? "+" : "-"));
    }
};

// A vertical bar of three 120 x 60 tabs "a", "b", "c" with a gap of 4, at (10, 20).
struct TabBarScene : ::testing::Test {
    Stage stage{400, 400};
    Finger finger{stage};
    Textures textures;
    TabBar bar;
    SelectionLog log{&bar, {}};

    TabBarScene() {
        bar.setDirection(Direction::VERTICAL);
        bar.setGap(4);
        // Runs once for each tab the bar needs; it captures the fixture for its textures, and the
        // bar takes over the button returned.
        bar.setTabFactory([this] {
            auto tab = std::make_unique<Button>();
            tab->setUpSkin(textures.make(120, 60));
            return tab;
        });
        bar.setTabs({{"a", nullptr}, {"b", nullptr}, {"c", nullptr}});
        bar.setPosition(10, 20);
        stage.addChild(&bar);
        bar.addEventListener(UiEvent::CHANGE, &log, &SelectionLog::onBarChange);
    }
    // Covers the tabs that exist at the time of the call; the test calls it after validate, so the
    // first tab's initial selection is not logged.
    void listenToTabs() {
        for (int i = 0; i < bar.tabCount(); ++i)
            bar.tabAt(i)->addEventListener(UiEvent::CHANGE, &log, &SelectionLog::onTabChange);
    }
};

TEST_F(TabBarScene, SelectsTheFirstTabWhenFirstLaidOutAndSaysSo) {
    EXPECT_EQ(bar.selectedIndex(), -1);
    bar.validate();
    EXPECT_EQ(bar.selectedIndex(), 0);
    EXPECT_TRUE(bar.tabAt(0)->isSelected());
    EXPECT_EQ(log.entries, std::vector<std::string>{"bar:0"});
    // Three tabs and two gaps make 188, and the third tab starts after two of each: 2 * (60 + 4) =
    // 128.
    EXPECT_EQ(bar.height(), 3 * 60 + 2 * 4);
    EXPECT_EQ(bar.tabAt(2)->y(), 128);
}

TEST_F(TabBarScene, ATapDeselectsTheOldTabThenSelectsTheNewOneThenAnnouncesOnce) {
    bar.validate();
    listenToTabs();
    log.entries.clear();
    // The bar's y, the tab's y within it and half the tab's height: 178, the middle of "c".
    finger.tap(50, 20 + 128 + 30);   // on "c"
    EXPECT_EQ(log.entries, (std::vector<std::string>{"a-", "c+", "bar:2"}));
    log.entries.clear();
    finger.tap(50, 20 + 128 + 30);   // the selected tab again: no change
    // The first tab ends at 60 and the second starts at 64, so 62 hits neither and the selection
    // stays.
    finger.tap(50, 20 + 62);         // in the gap between "a" and "b"
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(bar.tabAt(2)->isSelected());
}

TEST_F(TabBarScene, KeepsAnExplicitFirstSelectionAndGivesEachTabItsLabelAndIcon) {
    Texture* icon = textures.make(16, 16);
    bar.setTabs({{"a", nullptr}, {"b", icon}});
    // Chosen before the first layout, which then has no reason to pick tab 0: the log holds
    // "bar:1" and no "bar:0".
    bar.setSelectedIndex(1);
    bar.validate();
    EXPECT_EQ(log.entries, std::vector<std::string>{"bar:1"});
    EXPECT_EQ(bar.tabAt(1)->label(), "b");
    // Must stop the test on null, as the next line reads through the pointer.
    ASSERT_NE(bar.tabAt(1)->currentIcon(), nullptr);
    EXPECT_EQ(bar.tabAt(1)->currentIcon()->width(), 16);
    EXPECT_EQ(bar.tabAt(0)->currentIcon(), nullptr);
    EXPECT_TRUE(bar.tabAt(1)->isSelected());
}

TEST_F(TabBarScene, AHorizontalBarLinesItsTabsUp) {
    bar.setDirection(Direction::HORIZONTAL);
    // No validate comes first, so the bar has to be up to date by the time its width is read: 3 *
    // 120 + 2 * 4 = 368.
    EXPECT_EQ(bar.width(), 3 * 120 + 2 * 4);
    EXPECT_EQ(bar.tabAt(1)->x(), 124);
    EXPECT_EQ(bar.tabAt(1)->y(), 0);
}

}   // namespace
