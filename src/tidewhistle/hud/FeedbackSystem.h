#pragma once
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/scene/Image.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/TextField.h"
#include "tidewhistle/hud/FeedbackMessage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {
class ConcreteTexture;
class Texture;
}   // namespace platform::scene

namespace tidewhistle {

class Time;

// The queue of one-line messages of a run with an optional icon, shown one at a time by priority, each for its
// duration; messages that wait too long are dropped. Times are those of the game clock.
class FeedbackSystem final : public platform::scene::EventDispatcher,
                             public platform::runtime::Singleton<FeedbackSystem> {
public:
    explicit FeedbackSystem(Lock);   // takes the game's clock when there is a game
    ~FeedbackSystem();

    void init();                    // the message line, its pools and an empty queue
    void init(const Time& clock);   // the same, on the given clock

    // Queues a message and returns its id; a NOW message hides the one on screen at once. Durations and times
    // to live are seconds, -1 for ever.
    int addMessage(std::string text, platform::scene::Texture* icon = nullptr, int priority = DEFAULT_PRIORITY,
                   double duration = MESSAGE_LAST_FOREVER, double timeToLive = MESSAGE_TIME_TO_LIVE_FOREVER);
    void update();   // drops what waited too long, then shows the next message or hides the one whose time is up
    void dismissCurrent();   // hides the message on screen, if any; the next one shows at the following pass
    void discardQueue();     // every waiting message back to its pool; the one on screen stays
    void reset();            // every message back to its pool, the line hidden; no hidden event
    void adjustContent();    // stretches the line across the stage, in the container's scale
    platform::scene::Sprite& container() { return _container; }

    static constexpr int MESSAGE_PRIORITY_NOW = -1;   // replaces the message on screen, ahead of every other
    static constexpr int MESSAGE_PRIORITY_LOW = 0;
    static constexpr int MESSAGE_PRIORITY_MEDIUM = 500;
    static constexpr int MESSAGE_PRIORITY_HIGH = 1000;
    static constexpr int DEFAULT_PRIORITY = MESSAGE_PRIORITY_MEDIUM;
    static constexpr double MESSAGE_LAST_FOREVER = -1;
    static constexpr double MESSAGE_TIME_TO_LIVE_FOREVER = -1;
    static constexpr double ICON_TEXT_GAP = 10;
    static constexpr std::string_view EVENT_MESSAGE_SHOWN = "EVENT_MESSAGE_SHOWN";   // data: the FeedbackMessage
    static constexpr std::string_view EVENT_MESSAGE_HIDDEN = "EVENT_MESSAGE_HIDDEN";

private:
    double now() const;
    void expire();
    void showNext();
    void hideCurrent();
    void release(FeedbackMessage* message);
    static bool showsBefore(const FeedbackMessage* a, const FeedbackMessage* b);

    static constexpr int POOL_SIZE = 20;
    static constexpr int POOL_GROWTH = 10;

    const Time* _clock = nullptr;   // not owned
    platform::scene::Sprite _container;
    platform::scene::TextField _textField;
    std::unique_ptr<platform::scene::ConcreteTexture> _blankIcon;   // what pooled icons show until set
    std::optional<ostrane::ObjectPool<FeedbackMessage>> _messages;
    std::optional<ostrane::ObjectPool<platform::scene::Image>> _icons;
    std::vector<FeedbackMessage*> _queue;   // in display order; owned by the message pool
    FeedbackMessage* _current = nullptr;
    int _nextId = 0;
};

}   // namespace tidewhistle
