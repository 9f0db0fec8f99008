/*
 * Supplies the measuring, scaling and widget-building helpers that the windows share. Layouts are
 * written in base units and multiplied by windowScale, which is derived from the stage's current
 * size, so they have to be recomputed when the stage changes. Buttons and text fields are returned
 * as owning pointers: a window keeps them in a member, hands the scene tree the raw pointer and
 * gives them up through release.
 */
#include "tidewhistle/screens/ManagedWindow.h"

#include "platform/scene/Stage.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>

namespace tidewhistle {

double ManagedWindow::stageWidth() {
    // Off the stage there is no size to ask for; the base width keeps the scale finite and makes
    // it 1.
    const platform::scene::Stage* onStage = stage();
    return onStage ? onStage->stageWidth() : Constants::BASE_RESOLUTION_WIDTH;
}

double ManagedWindow::stageHeight() {
    const platform::scene::Stage* onStage = stage();
    return onStage ? onStage->stageHeight() : Constants::BASE_RESOLUTION_HEIGHT;
}

// Inverting the larger of base/stage yields the smaller of stage/base, so the base area fits on
// both axes. For 2048 x 1536: max(0.555, 0.417) = 0.555, and 1 / 0.555 is about 1.80.
double ManagedWindow::windowScale() {
    return 1 /
           std::max(Constants::BASE_RESOLUTION_WIDTH / stageWidth(), Constants::BASE_RESOLUTION_HEIGHT / stageHeight());
}

void ManagedWindow::placeAtTop(platform::scene::DisplayObject& object, double top, double factor) {
    const double f = windowScale();
    object.setScale(f * factor);
    // ownWidth ignores the object's scale, so the factors are multiplied in by hand. A field 1000
    // wide at f = 1.5 on a 1704 wide stage starts at x = (1704 - 1500) / 2 = 102.
    object.setPosition((stageWidth() - ownWidth(object) * f * factor) / 2, top * f);
}

const platform::ui::TextFormat& ManagedWindow::textFormatSmall() {
    // Built on the first call and shared by later ones, so callers receive a reference that stays
    // valid.
    static const platform::ui::TextFormat format{std::string(Constants::FONT_2_SMALL), Constants::FONT_2_SMALL_HEIGHT,
                                                 0xFFFFFF};
    return format;
}

const platform::ui::TextFormat& ManagedWindow::textFormatMedium() {
    static const platform::ui::TextFormat format{std::string(Constants::FONT_1_MEDIUM), Constants::FONT_1_MEDIUM_HEIGHT,
                                                 0xFFFFFF};
    return format;
}

const platform::ui::TextFormat& ManagedWindow::textFormatLarge() {
    static const platform::ui::TextFormat format{std::string(Constants::FONT_1_LARGE), Constants::FONT_1_LARGE_HEIGHT,
                                                 0xFFFFFF};
    return format;
}

platform::scene::Texture* ManagedWindow::screenTexture(std::string_view name) {
    return GameAtlases::texture(Constants::ATLAS_3, name);
}

std::unique_ptr<ostrane::ExtButton> ManagedWindow::makeScreenButton(int skin, std::string name) {
    auto button = std::make_unique<ostrane::ExtButton>();
    button->setUpSkin(screenTexture(fmt::format("screen_button_{}_up", skin)));
    button->setDownSkin(screenTexture(fmt::format("screen_button_{}_down", skin)));
    button->setName(std::move(name));
    // Validated before it is returned because callers may read ownWidth and ownHeight at once, as
    // MoreGamesWindow does for its pivot.
    button->validate();
    return button;
}

std::unique_ptr<ostrane::ExtTextField> ManagedWindow::makeTextField(std::string name, double width, double height,
                                                                    const platform::ui::TextFormat& format) {
    auto field =
        std::make_unique<ostrane::ExtTextField>(width, height, std::string(), format.font, format.size, format.color);
    field->setHAlign(platform::scene::HAlign::CENTER);
    field->setVAlign(platform::scene::VAlign::CENTER);
    field->setTouchable(false);
    field->setName(std::move(name));
    return field;
}

}   // namespace tidewhistle
