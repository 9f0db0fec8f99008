/*
 * Checks a registry that creates objects, or finds singletons, by class name, with one registry
 * per base type. Names enter it through a registrar object at namespace scope or through
 * registerClass inside a test. The registrations outlast a test, so each test registers the
 * classes it needs besides Square, and may do so again for the same type and name.
 */
#include "ostrane/ClassRegistry.h"

#include <gtest/gtest.h>

using ostrane::ClassRegistry;

namespace {

// The side count tells the tests which class a name led to.
struct Shape {
    virtual ~Shape() = default;
    virtual int sides() const = 0;
};
struct Triangle : Shape {
    int sides() const override { return 3; }
};
struct Square : Shape {
    int sides() const override { return 4; }
};
// A singleton: reachable by name, not constructible by it.
class Board : public Shape {
    // The constructor asks for this private type, so the class has no constructor without
    // arguments for create to use, while instance() stays open to instanceOf.
    struct Lock {};

public:
    explicit Board(Lock) {}
    static Board& instance() {
        static Board board{Lock{}};
        return board;
    }
    int sides() const override { return 0; }
};

// Registers during static initialisation, before any test runs, so no test has to register Square
// under this name.
const ostrane::ClassRegistrar<Shape, Square> squareRegistrar("com.example.Square");

}   // namespace

TEST(ClassRegistry, CreatesRegisteredClassesByFullName) {
    ClassRegistry<Shape>::registerClass<Triangle>("com.example.Triangle");
    auto triangle = ClassRegistry<Shape>::create("com.example.Triangle");
    auto square = ClassRegistry<Shape>::create("com.example.Square");
    ASSERT_NE(triangle, nullptr);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(triangle->sides(), 3);
    EXPECT_EQ(square->sides(), 4);
    // triangle is still held, so a new object cannot happen to have its address.
    EXPECT_NE(ClassRegistry<Shape>::create("com.example.Triangle"), triangle) << "a new object per call";
}

TEST(ClassRegistry, ReachesSingletonsByName) {
    ClassRegistry<Shape>::registerClass<Board>("com.example.Board");
    EXPECT_EQ(ClassRegistry<Shape>::instanceOf("com.example.Board"), &Board::instance());
}

TEST(ClassRegistry, UnknownOrUnfitNamesAreReportedAndGiveNull) {
    ClassRegistry<Shape>::registerClass<Board>("com.example.Board");
    ClassRegistry<Shape>::registerClass<Triangle>("com.example.Triangle");
    // instance selects the call under test: instanceOf when true, create when false.
    struct Case {
        const char* name;
        bool instance;
        const char* message;
    };
    for (auto c : {Case{"com.example.Circle", false, "unknown class 'com.example.Circle'"},
                   Case{"com.example.Circle", true, "unknown class 'com.example.Circle'"},
                   Case{"com.example.Board", false, "no constructor without arguments"},
                   Case{"com.example.Triangle", true, "no static instance()"}}) {
        testing::internal::CaptureStderr();
        // Each branch compares with null itself, so the two calls need not return the same type.
        const bool null = c.instance ? ClassRegistry<Shape>::instanceOf(c.name) == nullptr
                                     : ClassRegistry<Shape>::create(c.name) == nullptr;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(null) << c.name;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST(ClassRegistry, ANameTakenByAnotherTypeKeepsTheFirst) {
    ClassRegistry<Shape>::registerClass<Triangle>("com.example.Triangle");
    testing::internal::CaptureStderr();
    ClassRegistry<Shape>::registerClass<Square>("com.example.Triangle");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already registered"), std::string::npos);
    // Three sides show that the refused Square did not replace Triangle.
    EXPECT_EQ(ClassRegistry<Shape>::create("com.example.Triangle")->sides(), 3);
}
