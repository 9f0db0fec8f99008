/*
 * Describes the JSON expected in the tuning-data entries as trees of Shape objects. Besides the
 * types of fields, a shape says which names a text declares or refers to, and rules attached to an
 * object check what depends on several fields at once. Names and rules work through the asset
 * index held by the context, which ties the data to the atlases and to the names in GameNames.
 */
#include "assetc/DataShapes.h"

#include "assetc/GameNames.h"

#include <map>
#include <string>

namespace assetc {

namespace {

// Gives "" for a member that is absent or not a string, so the rules can compare texts without
// throwing on malformed data.
std::string textOf(const JsonNode& object, const std::string& key) {
    const auto member = object.value().find(key);
    return member != object.value().end() && member->is_string() ? member->get<std::string>() : "";
}

// A window is built from a class, or else from a factory and the id the factory knows the window by.
void windowIsBuildable(const JsonNode& window, ShapeContext& context) {
    // A class name settles the matter: any factory fields beside it are not looked at by this
    // rule.
    if (window.find("class-name"))
        return;
    const auto factory = window.find("factory-class-name");
    const auto id = window.find("factory-object-id");
    if (!factory || !id)
        return context.error(window, "needs \"class-name\", or \"factory-class-name\" with \"factory-object-id\"");
    const std::string factoryName = textOf(window, "factory-class-name");
    if (factoryName == GameNames::WINDOWS_FACTORY)
        context.index().refer(NameKind::DialogWindow, textOf(window, "factory-object-id"), ShapeContext::where(*id));
    else if (factoryName == GameNames::TABBED_WINDOWS_FACTORY)
        context.index().refer(NameKind::TabbedWindow, textOf(window, "factory-object-id"), ShapeContext::where(*id));
}

// The plain state class ignores a window description, so one found on its row is a mistake in the table.
void windowOnlyOnWindowStates(const JsonNode& row, ShapeContext& context) {
    if (row.find("window") && textOf(row, "class-name") != GameNames::GAME_STATE_CLASS)
        context.error(row, "has a \"window\" but its class is not " + std::string(GameNames::GAME_STATE_CLASS));
}

void clipHasFrames(const JsonNode& clip, ShapeContext& context) {
    if (!clip.find("textures-prefix") && !clip.find("frames"))
        context.error(clip, "needs \"textures-prefix\" or \"frames\"");
}

} // namespace

const Shape* DataShapes::of(std::string_view entry) {
    // Built on the first call and unchanged afterwards, so the returned pointers stay valid until
    // the program ends. std::less<> lets a string_view be looked up without making a string.
    static const std::map<std::string, Shape, std::less<>> SHAPES{
        {"dat06", stateTable()},
        {"dat10", clips()},
    };
    const auto found = SHAPES.find(entry);
    return found == SHAPES.end() ? nullptr : &found->second;
}

Shape DataShapes::stateTable() {
    const Shape window = Shape::object({
        field("name", Shape::text().names(NameKind::Window)),
        optionalField("class-name", Shape::text().names(NameKind::WindowClass)),
        optionalField("factory-class-name", Shape::text().names(NameKind::WindowFactory)),
        optionalField("factory-object-id", Shape::text()),
        optionalField("lazy-instantiation", Shape::flag()),
        optionalField("cache", Shape::flag()),
        optionalField("hide-previous", Shape::flag()),
    }).rule(windowIsBuildable);
    // An id plays two parts: it must be one the code knows, and it declares that the state has a
    // row. GameNames requires the State for each known id, so a row left out shows up as well as a
    // misspelt one.
    const Shape row = Shape::object({
        field("id", Shape::text().names(NameKind::KnownState).declares(NameKind::State)),
        field("class-name", Shape::text().names(NameKind::StateClass)),
        optionalField("window", window),
    }).rule(windowOnlyOnWindowStates);
    return Shape::object({field("game-states", Shape::object({field("state", Shape::list(row))}))});
}

Shape DataShapes::clips() {
    // A frame has no atlas field of its own; the "atlas" given to names() is the key of the clip
    // around it.
    const Shape frame = Shape::object({
        field("texture", Shape::text().names(NameKind::Texture, "atlas")),
        optionalField("duration", Shape::number().positive()),
    });
    // Either source of pictures may be left out, which is why both are optional here and
    // clipHasFrames asks for at least one. The frames are a list written as JSON inside a text,
    // and "fps" is needed even when frames carry durations.
    const Shape clip = Shape::object({
        field("id", Shape::text().declares(NameKind::Clip)),
        field("atlas", Shape::text().names(NameKind::Atlas)),
        optionalField("textures-prefix", Shape::text().namesPrefix(NameKind::Texture, "atlas")),
        optionalField("frames", Shape::jsonText(Shape::list(frame))),
        field("fps", Shape::number().positive()),
        field("loop", Shape::flag()),
        optionalField("pivot-x", Shape::number()),
        optionalField("pivot-y", Shape::number()),
    }).rule(clipHasFrames);
    return Shape::object({field("clips", Shape::object({field("clip", Shape::list(clip))}))});
}

} // namespace assetc
