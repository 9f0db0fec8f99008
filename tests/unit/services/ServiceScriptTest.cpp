/*
 * Feeds rule text to the service script and reads back the outcomes it would give. Parsing returns
 * a list of problems, one for each bad line, and a text with any problem adds no rules at all.
 * Once parsed, each operation hands out its outcomes in order and stays on the last, while an
 * operation without rules uses a built-in fallback. Loading from a file goes through the same
 * checks but prints the problems with the file name and returns false. The last test checks the
 * built-in fallbacks against the grammar itself.
 */
#include "platform/services/ServiceScript.h"
#include "platform/services/ServiceOperations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform::services {
namespace {

TEST(ServiceScript, AcceptsEachFormOfTheGrammar) {
    struct Case {
        const char* line;
        const char* operation;
        const char* word;
        std::vector<std::string> args;
    };
    // The optional argument of "offers.show close" is tried with and without its value. White
    // space around a line, a carriage return included, belongs to neither the word nor the
    // arguments.
    const Case cases[] = {
        {"billing.purchase cancel", "billing.purchase", "cancel", {}},
        {"billing.purchase fail item-unavailable", "billing.purchase", "fail", {"item-unavailable"}},
        {"video.ready yes 25", "video.ready", "yes", {"25"}},
        {"  offers.show close 50  ", "offers.show", "close", {"50"}},
        {"offers.show close", "offers.show", "close", {}},
        {"alert.show choose 1", "alert.show", "choose", {"1"}},
        {"\tgamecenter.authenticate raise\r", "gamecenter.authenticate", "raise", {}},
    };
    for (const auto& c : cases) {
        ServiceScript script;
        // Asserted first, because after a failed parse the next call would return the fallback and
        // hide the real cause.
        ASSERT_TRUE(script.parse(c.line).empty()) << c.line;
        const auto outcome = script.next(c.operation);
        EXPECT_EQ(outcome.word, c.word) << c.line;
        EXPECT_EQ(outcome.args, c.args) << c.line;
    }
}

TEST(ServiceScript, ReportsEachBadLineWithItsNumberAndAddsNothing) {
    ServiceScript script;
    const auto problems = script.parse("# outcomes for the shop\n"
                                       "billing.purchase cancel\n"
                                       "\n"
                                       "billing.buy succeed\n"
                                       "video.ready yes\n"
                                       "billing.purchase fail sometimes\n"
                                       "offers.show close 5 6\n"
                                       "store.product\n");
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0].line, 4);
    EXPECT_EQ(problems[0].message, "unknown operation 'billing.buy'");
    EXPECT_EQ(problems[1].line, 5);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(problems[1].message.rfind("'video.ready' takes yes <int> | no, not 'yes'", 0), 0u) << problems[1].message;
    for (int i = 2; i < 5; ++i) EXPECT_EQ(problems[static_cast<std::size_t>(i)].line, i + 4);
    EXPECT_TRUE(script.next("billing.purchase").is("ask")) << "a file with a bad line adds none of its rules";
}

// Lines of white space of every kind, control bytes and bytes that are no text: each is blank, a rule or one
// problem, and none brings the reader down.
TEST(ServiceScript, OddLinesAreBlankOrOneProblemEach) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::size_t problems;
        const char* rule;   // the outcome of billing.purchase afterwards
    };
    // The s suffix keeps the zero byte: a plain literal would end there and turn those rows into
    // blank or shorter lines. The two rows of 100000 characters show that length alone changes
    // nothing: the first is still one problem, and the second still yields its rule after all the
    // leading white space.
    const Case cases[] = {
        {"\f", 0, "ask"},
        {"\v", 0, "ask"},
        {" \f\v\t\r ", 0, "ask"},
        {"\r", 0, "ask"},
        {"\f# a comment after a form feed", 0, "ask"},
        {"\vbilling.purchase\fcancel\v", 0, "cancel"},
        {"billing.purchase\tcancel\f\n\v\n\f\n", 0, "cancel"},
        {"\f\nbilling.purchase cancel", 0, "cancel"},
        {"\x7f", 1, "ask"},
        {"\0"s, 1, "ask"},
        {"billing.purchase \0"s, 1, "ask"},
        {"\xff\xfe billing.purchase", 1, "ask"},
        {"billing.purchase cancel\x1b", 1, "ask"},
        {"#", 0, "ask"},
        {"billing.purchase", 1, "ask"},
        {std::string(100000, 'x'), 1, "ask"},
        {std::string(100000, '\f') + "billing.purchase cancel", 0, "cancel"},
    };
    for (const auto& c : cases) {
        ServiceScript script;
        // Printed in escaped form so that control bytes can be read in a failure message, and cut
        // to 40 characters because of the very long rows.
        EXPECT_EQ(script.parse(c.text).size(), c.problems) << testing::PrintToString(c.text.substr(0, 40));
        EXPECT_EQ(script.next("billing.purchase").word, c.rule) << testing::PrintToString(c.text.substr(0, 40));
    }
}

TEST(ServiceScript, LoadNamesTheFileAndLine) {
    const auto file = std::filesystem::temp_directory_path() / "tw_services_bad.rules";
    // The first line is valid, so the reported number must be 2. The temporary stream closes at
    // the end of the statement, before the file is loaded.
    std::ofstream(file) << "video.ready yes 25\nvideo.ready maybe\n";
    ServiceScript script;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(script.load(file));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(file.string() + ":2: 'video.ready' takes"),
              std::string::npos);
    std::filesystem::remove(file);
}

// What is no services file is refused at once in one line: a directory was read as an empty script, and
// /dev/zero was read for ever.
TEST(ServiceScript, LoadRefusesWhatIsNoTextFile) {
    // Only a name: the file is never created here.
    const auto missing = std::filesystem::temp_directory_path() / "tw_services_missing.rules";
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    for (const Case& c : {Case{missing, "No such file"}, Case{std::filesystem::temp_directory_path(), "directory"},
                          Case{"/dev/zero", "not a regular file"}}) {
        ServiceScript script;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(script.load(c.file)) << c.file;
        const std::string err = testing::internal::GetCapturedStderr();
        // The path with the fixed text and the reason are looked for separately, so the wording
        // around the reason may differ.
        EXPECT_NE(err.find(c.file.string() + ": cannot read the services file: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

TEST(ServiceScript, EachCallTakesTheNextOutcomeAndTheLastStays) {
    ServiceScript script;
    ASSERT_TRUE(script.parse("billing.purchase cancel\nbilling.purchase succeed\n").empty());
    // Peeking does not use the outcome up: the next call still returns the same "cancel".
    EXPECT_TRUE(script.peek("billing.purchase").is("cancel"));
    EXPECT_TRUE(script.next("billing.purchase").is("cancel"));
    EXPECT_TRUE(script.next("billing.purchase").is("succeed"));
    // Two rules serve three calls. The last outcome is not removed when it is taken, so it repeats
    // from here on.
    EXPECT_TRUE(script.next("billing.purchase").is("succeed"));
    EXPECT_TRUE(script.next("billing.start").is("succeed")) << "the fallback of an operation without rules";
}

TEST(ServiceScript, DeclarationsAccumulate) {
    ServiceScript script;
    ASSERT_TRUE(script.parse("facebook.liked 1234\nfacebook.liked 5678\n").empty());
    // Unlike outcomes, declared values are not taken one at a time: all of them come back together
    // in the order of the lines, each in the word field.
    const auto liked = script.declarations("facebook.liked");
    ASSERT_EQ(liked.size(), 2u);
    EXPECT_EQ(liked[1].word, "5678");
}

TEST(ServiceOperations, EveryFallbackFitsItsOwnGrammar) {
    for (const auto& operation : ServiceOperations::all()) {
        // Declarations are skipped, since this check is about the outcome an operation falls back
        // to.
        if (operation.declaration) continue;
        const auto fallback = ServiceOperations::fallback(operation);
        // Puts the fallback back into the form of a rule line, the word first and then its
        // arguments, so that it is matched as a written rule would be.
        std::vector<std::string> words{fallback.word};
        words.insert(words.end(), fallback.args.begin(), fallback.args.end());
        EXPECT_TRUE(ServiceOperations::match(operation, words)) << operation.name;
    }
}

}   // namespace
}   // namespace platform::services
