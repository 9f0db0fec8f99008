/*
 * Keeps the waiting messages in a list sorted for display and moves them one at a time onto a text
 * line with an optional icon. addMessage fills a pooled record and sorts it in; each pass of
 * update drops the overdue ones, then either makes the front one _current or takes down a _current
 * whose time is up. Records and icons go back to their pools through release alone. init must run
 * before a message is posted, since the pools exist only from then on.
 */
#include "tidewhistle/hud/FeedbackSystem.h"

#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Texture.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/time/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tidewhistle {

namespace {

constexpr double FONT_SIZE = Constants::FONT_1_LARGE_HEIGHT;
// The game's bitmap fonts take about 1.45 times their size from line to line, and a box lower than that
// draws nothing; the line starts at the top, so the icon still comes ICON_TEXT_GAP below the 60-unit line.
constexpr double LINE_BOX_HEIGHT = FONT_SIZE * 1.5;

// Cuts the fraction toward zero: 2.9 becomes 2, and -1, the mark for no limit, stays -1.
int wholeSeconds(double seconds) {
    return static_cast<int>(std::trunc(seconds));
}

}   // namespace

// Without a game there is no clock, and now() answers 0 until init gives one.
FeedbackSystem::FeedbackSystem(Lock)
    : _clock(Game::exists() ? &Game::instance().time() : nullptr),
      _textField(Constants::BASE_RESOLUTION_WIDTH, LINE_BOX_HEIGHT, std::string(), std::string(Constants::FONT_1_LARGE),
                 FONT_SIZE, 0xFFFFFF) {
    _container.setTouchable(false);
    _textField.setTouchable(false);
    _textField.setVAlign(platform::scene::VAlign::TOP);
    _textField.setVisible(false);
}

// Works without init too: the queue and _current are then empty, so reset does not reach for the
// pools.
FeedbackSystem::~FeedbackSystem() {
    reset();
}

void FeedbackSystem::init() {
    init(Game::instance().time());
}

void FeedbackSystem::init(const Time& clock) {
    ManagerTrace::note("FeedbackSystem", ManagerTrace::INIT);
    _clock = &clock;
    _container.addChild(&_textField);
    // Comes before the icon pool, whose images are built on this texture.
    _blankIcon = platform::scene::Texture::empty(4, 4);
    _messages.emplace(ostrane::ObjectPool<FeedbackMessage>::createClassPool(POOL_SIZE, POOL_GROWTH));
    _icons.emplace(ostrane::ObjectPool<platform::scene::Image>::createClassPool(
        POOL_SIZE, POOL_GROWTH, static_cast<platform::scene::Texture*>(_blankIcon.get())));
    _queue.reserve(POOL_SIZE);
}

int FeedbackSystem::addMessage(std::string text, platform::scene::Texture* icon, int priority, double duration,
                               double timeToLive) {
    // The record may have served an earlier message, so every field is set again below.
    FeedbackMessage& message = *_messages->getObject();
    message.message = std::move(text);
    message.icon = nullptr;
    message.iconWidth = message.iconHeight = 0;
    if (icon) {
        message.icon = _icons->getObject();
        message.icon->setTouchable(false);
        message.icon->setTexture(icon);
        // The pooled image may have carried a texture of another size. The pivot in the middle
        // lets showNext place the icon by its centre.
        message.icon->readjustSize();
        message.iconWidth = icon->width();
        message.iconHeight = icon->height();
        message.icon->setPivotX(message.iconWidth / 2);
        message.icon->setPivotY(message.iconHeight / 2);
    }
    message.priority = priority;
    message.addTime = wholeSeconds(now());
    message.duration = wholeSeconds(duration);
    message.timeToLive = wholeSeconds(timeToLive);
    message.startTime = -1;
    message.hiding = false;
    message.id = _nextId++;
    // Only takes the old message down; the new one still goes through the queue and appears at a
    // later update.
    if (priority == MESSAGE_PRIORITY_NOW && _current) hideCurrent();
    // After every message it does not show before, so equal priorities show in the order they came.
    _queue.insert(std::upper_bound(_queue.begin(), _queue.end(), &message, &FeedbackSystem::showsBefore), &message);
    return message.id;
}

// One pass shows or hides, never both, so the next message comes a frame after the last one went.
void FeedbackSystem::update() {
    // Comes first, so a message already overdue is dropped rather than shown in this pass.
    expire();
    const double time = now();
    if (!_current) {
        if (!_queue.empty()) showNext();
    } else if (_current->duration != -1 && time > _current->startTime + _current->duration) {
        // The start is a whole second: shown at 10.8 for 3 seconds, a message has startTime 10 and
        // goes once the clock passes 13, some 2.2 seconds later.
        hideCurrent();
    }
}

void FeedbackSystem::dismissCurrent() {
    if (_current) hideCurrent();
}

// From the end of the queue.
void FeedbackSystem::discardQueue() {
    while (!_queue.empty()) {
        release(_queue.back());
        _queue.pop_back();
    }
}

void FeedbackSystem::reset() {
    discardQueue();
    if (_current) release(std::exchange(_current, nullptr));
    _textField.setVisible(false);
}

// The container stands in the HUD's scale: the line spans the stage at that scale.
void FeedbackSystem::adjustContent() {
    const platform::scene::Stage* stage = _container.stage();
    const double width = stage ? stage->stageWidth() : Constants::BASE_RESOLUTION_WIDTH;
    const double height = stage ? stage->stageHeight() : Constants::BASE_RESOLUTION_HEIGHT;
    // The inverse of the HUD's scale, for which HUDManager takes the larger ratio: a stage of
    // twice the base width and the base height gives 1/2.
    const double fit = std::min(Constants::BASE_RESOLUTION_WIDTH / width, Constants::BASE_RESOLUTION_HEIGHT / height);
    _textField.setWidth(width * fit / _container.scaleX());
    // A waiting icon needs no move, as showNext places it by the line's width at that time.
    if (_current && _current->icon) _current->icon->setX(_textField.width() / 2);
}

double FeedbackSystem::now() const {
    return _clock ? _clock->time() : 0;
}

void FeedbackSystem::expire() {
    const double time = now();
    const auto expired = [time](const FeedbackMessage* message) {
        return message->timeToLive != -1 && time > message->addTime + message->timeToLive;
    };
    // Kept messages move forward over the dropped ones, which preserves their order; the leftover
    // pointers at the end are then erased.
    auto kept = _queue.begin();
    for (FeedbackMessage* message : _queue) {
        if (expired(message))
            release(message);
        else
            *kept++ = message;
    }
    _queue.erase(kept, _queue.end());
}

// Needs a queue that is not empty, which update checks.
void FeedbackSystem::showNext() {
    _current = _queue.front();
    _queue.erase(_queue.begin());
    _current->startTime = wholeSeconds(now());
    if (_textField.text() != _current->message) _textField.setText(_current->message);
    if (platform::scene::Image* icon = _current->icon) {
        _container.addChildAt(icon, 0);
        // An icon 40 high has its centre 60 + 20 + 10 = 90 below the line's top, so its upper edge
        // is at 70.
        icon->setPosition(_textField.width() / 2,
                          _textField.y() + FONT_SIZE + _current->iconHeight / 2 + ICON_TEXT_GAP);
        icon->setVisible(true);
        icon->setRotation(0);
        icon->setScale(1);
    }
    _textField.setX(0);
    _textField.setVisible(true);
    // Sent last, so that listeners find the text and the icon in place.
    dispatchEventWith(EVENT_MESSAGE_SHOWN, _current);
}

// Needs a message on screen. The event goes out while the record still has its text and icon; only
// afterwards does it return to the pool, where the next addMessage may overwrite it.
void FeedbackSystem::hideCurrent() {
    _current->hiding = true;
    dispatchEventWith(EVENT_MESSAGE_HIDDEN, _current);
    FeedbackMessage* hidden = std::exchange(_current, nullptr);
    _textField.setVisible(false);
    release(hidden);
}

// The icon leaves the container as it goes back to its pool.
void FeedbackSystem::release(FeedbackMessage* message) {
    if (message->icon) _icons->returnObject(std::exchange(message->icon, nullptr));
    _messages->returnObject(message);
}

// NOW is -1 and would sort below LOW, so it is compared apart. Equal priorities give false both
// ways, which upper_bound needs to put the newcomer last among them.
bool FeedbackSystem::showsBefore(const FeedbackMessage* a, const FeedbackMessage* b) {
    const bool aNow = a->priority == MESSAGE_PRIORITY_NOW;
    const bool bNow = b->priority == MESSAGE_PRIORITY_NOW;
    if (aNow != bNow) return aNow;
    return a->priority > b->priority;
}

}   // namespace tidewhistle
