/*
 * Builds display layers from JSON descriptions and drives them as one object, with position,
 * visibility and alpha copied to each layer and rotation added to the layer's own base angle. A
 * single tween serves both fades of the loop sound. The scheduler gets that tween by raw pointer,
 * so enter, exit and stop need to be given the same scheduler. Since dispose covers only the
 * layers, ending the sound takes a separate stopSounds.
 */
#include "tidewhistle/mounts/Mount.h"

#include "ostrane/AudioInstance.h"
#include "platform/codec/DataReader.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/TextureAtlas.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/mounts/MountDefinition.h"

namespace tidewhistle {

using platform::codec::DataReader;
using platform::scene::AnimationScheduler;
using platform::scene::DisplayObject;
using platform::scene::DisplayObjectContainer;

Mount::~Mount() = default;

// Layers are appended to the lists, so a mount that is initialised again needs dispose first, or
// the old layers stay beside the new ones.
void Mount::init(const MountDefinition& definition) {
    buildLayers(definition.back, _back);
    buildLayers(definition.front, _front);
    measure();
    _boostPivot = {definition.boostPivotX, definition.boostPivotY};
    _mountAnimation = definition.mountAnimation;
    _mountLoopAnimation = definition.mountLoopAnimation;
    _enterSoundId = definition.enterSound;
    _loopSoundId = definition.loopSound;
    // The tween also marks a mount that has a loop: playExitSound and stopSounds return early
    // without it. Its null target and duration of 1 hold only until fadeLoop resets it.
    if (_loopSoundId != -1) _loopSoundTween = std::make_unique<platform::scene::Tween>(nullptr, 1);
}

void Mount::buildLayers(const std::vector<nlohmann::ordered_json>& layers, std::vector<MountGraphic>& into) {
    for (const nlohmann::ordered_json& layer : layers) {
        const DataReader reader(layer, "dat09 mount layer");
        std::unique_ptr<DisplayObject> graphic = makeLayer(reader);
        const double rotation = reader.real("rotation", 0);
        // Comes before the null check, so a layer that yields no graphic still has its faults
        // reported.
        reader.reportFaults("");
        if (!graphic) continue;
        graphic->setTouchable(false);
        graphic->setRotation(rotation);
        into.push_back(MountGraphic{std::move(graphic), rotation});
    }
}

// A clip of "clip", else an image of "texture" from the atlas "atlas" pivoted at fractions of its size; none for a
// layer with neither, or whose texture the atlas lacks (the lookup says so).
std::unique_ptr<DisplayObject> Mount::makeLayer(const DataReader& layer) {
    if (layer.has("clip")) {
        std::unique_ptr<platform::scene::MovieClip> clip = ClipFactory::instance().createObject(layer.text("clip"));
        // The raw pointer stays good while ownership moves into the layer list, because moving a
        // unique_ptr leaves the clip where it is.
        _clips.push_back(clip.get());
        return clip;
    }
    if (!layer.has("texture")) return nullptr;
    platform::scene::Texture* texture = GameAtlases::texture(layer.text("atlas"), layer.text("texture"));
    if (!texture) return nullptr;
    auto image = std::make_unique<platform::scene::Image>(texture);
    // The definition gives a fraction, the image takes a length: a width of 200 with pivotX 0.5
    // puts the pivot at 100.
    if (layer.has("pivotX")) image->setPivotX(image->width() * layer.real("pivotX"));
    if (layer.has("pivotY")) image->setPivotY(image->height() * layer.real("pivotY"));
    return image;
}

// The union of the layers' outlines as they stand at creation, at (0, 0) with their pivots and base rotations.
void Mount::measure() {
    _boundingBox.reset();
    forEachLayer([this](DisplayObject& graphic) {
        const platform::scene::Rectangle outline = graphic.getBounds(nullptr);
        // The first outline is taken as it is and later ones widen it. Without layers the box
        // stays unset, and width and height return 0.
        _boundingBox = _boundingBox ? _boundingBox->unionWith(outline) : outline;
    });
}

template <class F>
void Mount::forEachLayer(F f) {
    // Passes on the graphic alone, which is why setRotation, needing each layer's base angle as
    // well, walks the lists itself.
    for (MountGraphic& layer : _back) f(*layer.graphic);
    for (MountGraphic& layer : _front) f(*layer.graphic);
}

void Mount::addToContainer(DisplayObjectContainer& container) {
    forEachLayer([&container](DisplayObject& graphic) { container.addChild(&graphic); });
}

void Mount::removeFromContainer(DisplayObjectContainer& container) {
    for (auto* list : {&_back, &_front})
        for (auto layer = list->rbegin(); layer != list->rend(); ++layer) container.removeChild(layer->graphic.get());
}

bool Mount::contained(const DisplayObjectContainer& container) const {
    for (const auto* list : {&_back, &_front})
        for (const MountGraphic& layer : *list)
            if (container.contains(layer.graphic.get())) return true;
    return false;
}

void Mount::playEnterSound(double duration, AnimationScheduler& scheduler) {
    GameplayManager& gameplay = GameplayManager::instance();
    if (_enterSoundId != -1) gameplay.playSound(_enterSoundId, 1);
    if (_loopSoundId == -1) return;
    std::shared_ptr<ostrane::AudioInstance> loop = gameplay.playSound(_loopSoundId, 1);
    // When no new loop starts, an earlier one is kept along with its fade.
    if (!loop) return;
    // A loop still fading out from the last exit would otherwise never end: the fade is this loop's now.
    if (_loopSound && _loopSound != loop) _loopSound->stop();
    _loopSound = std::move(loop);
    // Silenced before the tween is set up, so that the fade covers the whole way from 0 to 1.
    _loopSound->setVolume(0);
    fadeLoop(duration, 1, scheduler);
}

void Mount::playExitSound(double duration, AnimationScheduler& scheduler) {
    if (!_loopSoundTween || !_loopSound) return;
    fadeLoop(duration, 0, scheduler);
    // Set after fadeLoop, which resets the tween. The callback holds a raw pointer, so _loopSound
    // has to keep the sound alive until the fade has ended.
    _loopSoundTween->setOnComplete([sound = _loopSound.get()] { sound->stop(); });
}

void Mount::fadeLoop(double duration, double volume, AnimationScheduler& scheduler) {
    // Taken off the scheduler before it is changed, so that a fade cut short by the opposite one
    // is neither run half set up nor added twice. An exit at volume 0.4 fades from there to 0.
    scheduler.remove(_loopSoundTween.get());
    _loopSoundTween->reset(nullptr, duration);
    _loopSoundTween->animate(_loopSound.get(), &ostrane::AudioInstance::volume, &ostrane::AudioInstance::setVolume,
                             volume);
    scheduler.add(_loopSoundTween.get());
}

void Mount::stopSounds(AnimationScheduler& scheduler) {
    if (!_loopSoundTween) return;
    if (_loopSound) _loopSound->stop();
    // Releasing the sound and removing the tween belong together, since the tween refers to the
    // sound by raw pointer.
    _loopSound.reset();
    scheduler.remove(_loopSoundTween.get());
}

void Mount::dispose() {
    for (auto* list : {&_back, &_front}) {
        for (auto layer = list->rbegin(); layer != list->rend(); ++layer) layer->graphic->dispose();
        list->clear();
    }
    // These point into the layers just destroyed, so they must go too, or advanceTime would follow
    // dangling pointers.
    _clips.clear();
    _boundingBox.reset();
}

void Mount::advanceTime(double seconds) {
    // Only clips need time here; the loop's fade advances through the scheduler it was added to.
    for (auto clip = _clips.rbegin(); clip != _clips.rend(); ++clip) (*clip)->advanceTime(seconds);
}

void Mount::setX(double value) {
    _x = value;
    if (_boundingBox) _boundingBox->x = value;
    forEachLayer([value](DisplayObject& graphic) { graphic.setX(value); });
}

void Mount::setY(double value) {
    _y = value;
    if (_boundingBox) _boundingBox->y = value;
    forEachLayer([value](DisplayObject& graphic) { graphic.setY(value); });
}

void Mount::setRotation(double value) {
    _rotation = value;
    for (auto* list : {&_back, &_front})
        for (MountGraphic& layer : *list) layer.graphic->setRotation(layer.rotation + value);
}

void Mount::setVisible(bool value) {
    _visible = value;
    forEachLayer([value](DisplayObject& graphic) { graphic.setVisible(value); });
}

void Mount::setAlpha(double value) {
    _alpha = value;
    forEachLayer([value](DisplayObject& graphic) { graphic.setAlpha(value); });
}

}   // namespace tidewhistle
