/*
 * Checks how an action is built from XML: the class name in the element is looked up in the
 * registry, the object is created and initialised from that element, and doAction() can then be
 * run repeatedly. A name that is absent or not registered gives null and a message naming the
 * button.
 */
#include "ostrane/Action.h"
#include "ostrane/ClassRegistry.h"

#include <gtest/gtest.h>

#include <string>

using ostrane::Action;

namespace {

// Records what it was given, as a state action of the game would.
class RecordingAction : public Action {
public:
    void initFromXml(platform::scene::DisplayObject* button, const pugi::xml_node& element) override {
        bound = button;
        state = element.attribute("state").value();
        ++inits;
    }
    void doAction() override { ++runs; }

    platform::scene::DisplayObject* bound = nullptr;
    std::string state;
    int inits = 0, runs = 0;
};

// Returns the first child of the root element. The node is only a handle into the document, so the
// caller keeps the document alive while using it.
pugi::xml_node parse(pugi::xml_document& document, const char* xml) {
    document.load_string(xml);
    return document.first_child().first_child();
}

}   // namespace

TEST(Action, IsBuiltByFullClassNameAndInitialisedFromItsElementOnce) {
    // Registration has to come before fromXml(), which finds the class by this exact name.
    ostrane::ClassRegistry<Action>::registerClass<RecordingAction>("com.example.actions.Recording");
    pugi::xml_document document;
    const auto element = parse(document, R"(<centerButton><triggerAction action="com.example.actions.Recording"
        state="GAME_STATE_GAMEPLAY" data="{}"/></centerButton>)");
    auto action = Action::fromXml(nullptr, element, "cfg/windows.xml");
    ASSERT_NE(action, nullptr);
    auto* recording = dynamic_cast<RecordingAction*>(action.get());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(recording->state, "GAME_STATE_GAMEPLAY");
    action->doAction();
    action->doAction();
    // Two runs but one init: the element is read when the action is built, not each time it runs.
    EXPECT_EQ(recording->inits, 1);
    EXPECT_EQ(recording->runs, 2);
}

TEST(Action, UnknownOrMissingClassNamesAreReportedWithTheButton) {
    struct Case {
        const char* xml;
        const char* message;
    };
    for (auto c :
         {Case{R"(<windows><leftButton><triggerAction action="com.example.Nothing"/></leftButton></windows>)",
               "unknown class 'com.example.Nothing'"},
          Case{R"(<windows><leftButton><triggerAction state="X"/></leftButton></windows>)", "names no action class"}}) {
        pugi::xml_document document;
        testing::internal::CaptureStderr();
        // These texts have one more level than the first test's, so parse() stops at leftButton
        // and first_child() steps on to triggerAction.
        EXPECT_EQ(Action::fromXml(nullptr, parse(document, c.xml).first_child(), "cfg/windows.xml"), nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The message gives the file, the parent button and the element, so a faulty entry can be
        // found in the config.
        EXPECT_NE(err.find("cfg/windows.xml <leftButton> <triggerAction>"), std::string::npos) << err;
    }
}
