/*
 * Drives a list of 1000 strings through scrolling, touches and changes of its collection, and
 * checks which row object shows which item. The list makes rows through a factory and hands them
 * items by setData; the test row records those calls, which shows when a row is reused. Rows are
 * brought up to date by validate, so the tests call it after setting a position and before looking
 * at rows. Listeners write to one shared log, which makes the order of events testable.
 */
#include "platform/ui/List.h"
#include "platform/scene/Quad.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/UiEvent.h"
#include "unit/ui/UiFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace platform::ui;
using namespace platform::scene;
using ui_fixtures::Finger;

namespace {

// A row that remembers every item it was handed; it measures as its 100 x 20 background.
class TextRow : public ListItemRenderer<std::string> {
public:
    std::vector<std::string> shown;
    int disposals = 0;

    // The base class gets the pointer first, so data() and the record agree; a null item is
    // recorded as "-".
    void setData(std::string* data) override {
        ListItemRenderer::setData(data);
        shown.push_back(data ? *data : "-");
    }
    void dispose() override {
        // Asked before the base class disposes, since afterwards the first call would look like a
        // repeat and go uncounted.
        if (!isDisposed()) ++disposals;
        ListItemRenderer::dispose();
    }

protected:
    // The background is a member of the row, so the row adds its address and no separate
    // allocation is involved.
    void initialize() override { addChild(&_background); }

private:
    Quad _background{100, 20};
};

struct EventLog {
    std::vector<std::string> events;
    std::vector<int> triggered;
    void onChange(Event&) { events.push_back("change"); }
    void onTriggered(Event& e) {
        events.push_back("triggered");
        // The event's data is read as an ItemIndex, so this handler may only be registered for
        // events that carry one, as TRIGGERED does here.
        triggered.push_back(e.data<ItemIndex>()->index);
    }
    void onScrollStart(Event&) { events.push_back("start"); }
    void onScrollComplete(Event&) { events.push_back("complete"); }
};

// A list 100 x 100 at the stage's corner (five rows in view) over 1000 items "0" .. "999".
struct ListScene : ::testing::Test {
    Stage stage{400, 300};
    Finger finger{stage};
    std::vector<std::string> items;
    // Holds pointers into items, and is declared before the list so that it is destroyed after the
    // list that refers to it.
    ListCollection<std::string> collection;
    List list;
    EventLog log;

    ListScene() {
        // All strings are in place before the next loop takes their addresses; a later push_back
        // could move them and leave the collection with dangling pointers.
        for (int i = 0; i < 1000; ++i) items.push_back(std::to_string(i));
        for (std::string& item : items) collection.append(&item);
        list.setItemRendererFactory([] { return std::make_unique<TextRow>(); });
        list.setDataProvider(&collection);
        list.setSize(100, 100);
        stage.addChild(&list);
        list.addEventListener(UiEvent::CHANGE, &log, &EventLog::onChange);
        list.addEventListener(UiEvent::TRIGGERED, &log, &EventLog::onTriggered);
        list.addEventListener(UiEvent::SCROLL_START, &log, &EventLog::onScrollStart);
        list.addEventListener(UiEvent::SCROLL_COMPLETE, &log, &EventLog::onScrollComplete);
    }

    // Null when the item has no row at present. The cast holds because the factories in these
    // tests make nothing but TextRow.
    TextRow* row(int index) { return static_cast<TextRow*>(list.rendererFor(index)); }
    // Gives "none" both when there is no row for the index and when the row holds no item.
    std::string shownAt(int index) {
        TextRow* r = row(index);
        return r && r->data() ? *r->data() : "none";
    }
};

TEST_F(ListScene, MakesOnlyAScreenfulOfRowsAndHandsThemNewItemsAsItScrolls) {
    list.validate();
    EXPECT_EQ(list.rendererCount(), 5);
    EXPECT_EQ(list.maxVerticalScrollPosition(), 1000 * 20 - 100);
    // Kept across the scrolling below to see what this same object is given later.
    TextRow* first = row(0);

    std::set<TextRow*> seen;
    // At 10 and 230 the view cuts a row at both ends, so six rows meet it; at 5000 and 19900 it
    // starts on a row's edge and five are enough. 230 / 20 gives 11 as the top row, and 19900
    // gives 995, the first of the last five.
    for (double position : {10.0, 230.0, 5000.0, 19900.0}) {
        list.setVerticalScrollPosition(position);
        list.validate();
        EXPECT_LE(list.rendererCount(), 6) << position;
        const int top = static_cast<int>(position / 20);
        EXPECT_EQ(shownAt(top), items[top]) << position;
        // Collects the distinct row objects over all positions; a set no larger than six proves
        // that scrolling far creates no further rows.
        for (int i = 0; i < list.rendererCount(); ++i)
            if (TextRow* r = row(top + i)) seen.insert(r);
    }
    EXPECT_EQ(row(0), nullptr) << "scrolled out of view";
    EXPECT_GE(first->shown.size(), 2u) << "the first row was reused for other items";
    EXPECT_NE(first->shown.back(), "0");
    EXPECT_LE(seen.size(), 6u);
}

TEST_F(ListScene, ADragBeyondTheToleranceScrollsTheRowsWithTheFinger) {
    finger.press(50, 80);
    finger.move(50, 71);   // 9: still a tap
    EXPECT_EQ(list.verticalScrollPosition(), 0);
    finger.move(50, 70);   // 10: the drag begins here
    // Scrolling counts from where the drag began, not from the press: 70 - 20 = 50, so the first
    // 10 units are not made up for.
    finger.move(50, 20);
    EXPECT_EQ(list.verticalScrollPosition(), 50);
    EXPECT_EQ(shownAt(2), "2") << "row 2 now sits under y 0..10";
    // The row's first child is its background, the object actually hit; row 2 spans 40 to 60 in
    // the content and so -10 to 10 on the stage.
    EXPECT_EQ(stage.hitTest({50, 5}), row(2)->getChildAt(0));
    finger.release(50, 20);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "complete"})) << "a drag selects nothing";
}

TEST_F(ListScene, ATapWithinTheToleranceSelectsTheRowAndReportsIt) {
    struct Case {
        double dx, dy;
        bool taps;
    };
    // The list does not scroll sideways, so a sideways slide is still a tap.
    for (Case c : {Case{0, 0, true}, Case{0, 9, true}, Case{0, -9, true}, Case{30, 0, true}, Case{0, 10, false}}) {
        list.setSelectedIndex(-1);
        list.scrollToTop();
        // Cleared after the selection and position are reset, so that nothing the reset itself
        // sends is taken for a result of the touch.
        log = {};
        // At y 50 the finger is in the middle of row 2 (40 to 60), so slides of 9 either way end
        // on the same row, at 41 or 59.
        finger.drag({40, 50}, {40 + c.dx, 50 + c.dy}, 1);
        EXPECT_EQ(list.selectedIndex(), c.taps ? 2 : -1) << c.dx << "," << c.dy;
        EXPECT_EQ(log.triggered, c.taps ? std::vector<int>{2} : std::vector<int>{}) << c.dx << "," << c.dy;
    }
    list.setSelectedIndex(-1);
    log = {};
    finger.tap(40, 50);
    // The selection changes first, so a listener to TRIGGERED already finds the new index
    // selected.
    EXPECT_EQ(log.events, (std::vector<std::string>{"change", "triggered"}));
    EXPECT_TRUE(row(2)->isSelected());
    EXPECT_FALSE(row(1)->isSelected());
}

TEST_F(ListScene, ANonSelectableListStillReportsTaps) {
    list.setIsSelectable(false);
    // 70 / 20 gives row 3; the report carries the index though the selection stays empty.
    finger.tap(40, 70);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(log.triggered, std::vector<int>{3});
}

TEST_F(ListScene, FollowsTheCollectionsChanges) {
    list.setSelectedIndex(3);
    list.validate();
    TextRow* third = row(3);
    // Compared as a difference below, so the test does not depend on how often the row was given
    // data before.
    const std::size_t handed = third->shown.size();

    collection.updateItemAt(3);   // laid out again at once, with the same item
    EXPECT_EQ(third->shown.size(), handed + 1);
    EXPECT_EQ(third->shown.back(), "3");

    // 999 items remain, and the selected one moves from index 3 to 2.
    collection.remove(&items[1]);   // the rows below move up, the selection follows its item
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_EQ(shownAt(1), "2");
    EXPECT_EQ(row(2), third) << "the row keeps its item at its new index";
    EXPECT_EQ(row(2)->index(), 2);
    EXPECT_TRUE(third->isSelected());

    std::string extra = "extra";
    collection.append(&extra);
    // One removed and one appended make 1000 again, so the range is what it was at the start.
    EXPECT_EQ(list.maxVerticalScrollPosition(), 1000 * 20 - 100);
    collection.remove(&items[3]);   // the selected item goes
    EXPECT_EQ(list.selectedIndex(), -1);
    // The string is local to this test, so the collection must give up its pointer before the test
    // ends.
    collection.remove(&extra);
    collection.remove(&extra);   // absent: nothing happens
    EXPECT_EQ(collection.length(), 998);
    EXPECT_EQ(collection.indexOf(&extra), -1);
}

TEST_F(ListScene, RowsForAnotherItemTypeAreReportedAndShowNothing) {
    struct Other {};
    ListCollection<Other> others;
    Other one;
    others.append(&one);
    list.setDataProvider(&others);
    // Capturing starts just before validate, so the message found has to come from laying out the
    // rows.
    testing::internal::CaptureStderr();
    list.validate();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("makes no rows"), std::string::npos);
    EXPECT_EQ(list.rendererFor(0), nullptr);
    EXPECT_EQ(list.maxVerticalScrollPosition(), 0);
    // The collection is local and goes before the fixture's list, which would be left with a
    // dangling pointer.
    list.setDataProvider(nullptr);   // before the collection goes
}

TEST_F(ListScene, DisposingTheListDisposesEveryRowOnceInViewOrNot) {
    // Bare pointers to rows the list owns; they are read after dispose, which therefore must end
    // the rows' use without destroying them.
    std::vector<TextRow*> made;
    list.setItemRendererFactory([&made] {
        auto row = std::make_unique<TextRow>();
        made.push_back(row.get());
        return row;
    });
    list.setVerticalScrollPosition(30);   // six rows in view
    list.validate();
    list.setVerticalScrollPosition(0);   // five in view, one kept aside
    list.validate();
    // Six rows meet the view 30 to 130 (rows 1 to 6). Going back to 0 makes no new one, so the
    // sixth is the spare whose disposal is checked too; an assertion, as the loop below proves
    // nothing about rows that were never recorded.
    ASSERT_EQ(made.size(), 6u);
    list.dispose();
    list.dispose();
    for (TextRow* r : made) EXPECT_EQ(r->disposals, 1);
}

}   // namespace
