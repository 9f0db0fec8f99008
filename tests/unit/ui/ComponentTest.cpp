/*
 * Checks when a component does its work and how it settles its size. Setters store a value and
 * raise a flag, and the work waits until something needs the result: a size, a drawing, a hit test
 * or a call to validate. One commit then handles all the flags gathered so far. The probe class
 * records what each commit saw, so the tests can count the commits as well as look at their
 * outcome.
 */
#include "platform/ui/Component.h"
#include "platform/scene/NullRenderBackend.h"
#include "platform/scene/Stage.h"
#include "platform/ui/UiEvent.h"
#include "unit/ui/UiFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace platform::ui;
using namespace platform::scene;
using testsupport::EventCounter;

namespace {

// Measures as its `content` size; counts its set-ups and commits and the flags each commit saw.
class Probe : public Component {
public:
    Size content{40, 20};
    int initializations = 0;
    std::vector<std::uint32_t> commits;
    bool raiseOnce = false;   // its first commit invalidates it again

    // change raises the flag when the new value differs from the stored one, so setting an equal
    // value leads to no commit.
    void setContent(Size size) { change(content, size, INVALIDATION_SIZE); }
    void setLabel(int label) { change(_label, label, INVALIDATION_DATA); }

protected:
    void initialize() override { ++initializations; }
    void commit() override {
        std::uint32_t seen = 0;
        // The flags must be read during the commit, as they are cleared once validation is over.
        for (std::uint32_t flag : {INVALIDATION_DATA, INVALIDATION_SIZE, INVALIDATION_STATE})
            if (isInvalid(flag)) seen |= flag;
        commits.push_back(seen);
        if (raiseOnce) {
            // Cleared before the flag is raised. Otherwise the follow-up commit would raise it
            // again, and validation would not come to an end.
            raiseOnce = false;
            invalidate(INVALIDATION_STATE);
        }
        setActualSize(resolveSize(content));
    }

private:
    int _label = 0;
};

TEST(ComponentValidation, GathersChangesIntoOneCommitWhenMeasured) {
    Probe probe;
    probe.setLabel(1);
    probe.setContent({50, 30});
    probe.setLabel(2);
    EXPECT_TRUE(probe.commits.empty()) << "nothing happens before it is needed";
    // Asking for the width is what sets the pending work going: two labels and one content size
    // end in a single commit.
    EXPECT_EQ(probe.width(), 50);
    EXPECT_EQ(probe.initializations, 1);
    EXPECT_EQ(probe.commits.size(), 1u);
    probe.validate();
    probe.setLabel(2);   // unchanged: nothing to do
    EXPECT_EQ(probe.height(), 30);
    EXPECT_EQ(probe.commits.size(), 1u);
    probe.setLabel(3);
    probe.validate();
    EXPECT_EQ(probe.commits.back(), Component::INVALIDATION_DATA);
}

TEST(ComponentValidation, AFlagRaisedByACommitIsAppliedInTheSameValidation) {
    Probe probe;
    // Gets the first commit, with its starting flags, out of the way, so that the next one sees
    // the label's flag alone.
    probe.validate();
    probe.raiseOnce = true;
    probe.setLabel(5);
    probe.validate();
    ASSERT_EQ(probe.commits.size(), 3u);
    EXPECT_EQ(probe.commits[1], Component::INVALIDATION_DATA);
    // The second pass sees only the new flag, so the flags of the first pass were cleared in
    // between. The label is not handled twice.
    EXPECT_EQ(probe.commits[2], Component::INVALIDATION_STATE);
    EXPECT_FALSE(probe.isInvalid());
}

TEST(ComponentValidation, CommitsBeforeItIsDrawnOrHitAndNotAfterDisposal) {
    Stage stage{200, 200};
    NullRenderBackend backend;
    Probe drawn, hit;
    stage.addChild(&drawn);
    stage.render(backend);
    EXPECT_EQ(drawn.commits.size(), 1u);
    stage.addChild(&hit);
    hit.setPosition(100, 100);
    // The probe has no size until it commits. It must measure 40 x 20 first for the point (110,
    // 110) to fall on it.
    stage.hitTest({110, 110});
    EXPECT_EQ(hit.commits.size(), 1u);
    drawn.dispose();
    // A change that would normally raise a flag. The unchanged count after the render shows that a
    // disposed component no longer commits.
    drawn.setLabel(9);
    stage.render(backend);
    EXPECT_EQ(drawn.commits.size(), 1u);
}

TEST(ComponentSize, ExplicitSizesWinOverMinimumsWhichWinOverTheMeasure) {
    struct Case {
        std::optional<double> explicitWidth;
        double minWidth;
        double width;
    };
    for (Case c :
         {Case{std::nullopt, 0, 40}, Case{std::nullopt, 350, 350}, Case{std::nullopt, 10, 40}, Case{25, 350, 25}}) {
        Probe probe;
        probe.setMinWidth(c.minWidth);
        if (c.explicitWidth) probe.setWidth(*c.explicitWidth);
        EXPECT_EQ(probe.width(), c.width) << c.minWidth;
    }
}

TEST(ComponentSize, SizesAreInTheParentsSpaceAndSettingThemResizes) {
    Probe probe;
    probe.setScale(2);
    EXPECT_EQ(probe.width(), 80);
    probe.setWidth(100);
    probe.validate();
    // The width of 100 is divided by the scale of 2 to give an inner size of 50. The scale stays
    // as it was, so the component is laid out anew and not stretched.
    EXPECT_EQ(probe.actualWidth(), 50);
    EXPECT_EQ(probe.width(), 100);
    EXPECT_EQ(probe.scaleX(), 2);
}

TEST(ComponentSize, AnnouncesResizesOnlyWhenTheSizeChanges) {
    Probe probe;
    EventCounter resized;
    probe.addEventListener(UiEvent::RESIZE, &resized, &EventCounter::onEvent);
    probe.validate();
    probe.setContent({40, 20});
    probe.setLabel(1);
    probe.validate();
    probe.setContent({41, 20});
    probe.validate();
    // One for the first validation, which goes from no size to 40 x 20, and one for the step to
    // 41. The equal content and the label leave the size alone and count for nothing.
    EXPECT_EQ(resized.count, 2);
}

}   // namespace
