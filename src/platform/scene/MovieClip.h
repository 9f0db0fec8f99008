#pragma once
#include "platform/scene/IAnimatable.h"
#include "platform/scene/Image.h"

#include <vector>

namespace platform::scene {

// An image that shows a sequence of textures, each for its own duration (1 / fps unless set), when a
// scheduler advances it. Sends Event::COMPLETE when its last frame has run out: once for a clip that plays
// once (which then rests on its last frame), at the end of every pass for a looping one.
class MovieClip : public Image, public IAnimatable {
public:
    MovieClip(const std::vector<Texture*>& textures, double fps = 12);   // at least one texture

    int numFrames() const { return static_cast<int>(_frames.size()); }
    void addFrame(Texture* texture, double duration = -1);   // a negative duration means 1 / fps
    void addFrameAt(int index, Texture* texture, double duration = -1);
    void removeFrameAt(int index);   // the last frame stays
    Texture* getFrameTexture(int index) const;
    void setFrameTexture(int index, Texture* texture);
    double getFrameDuration(int index) const;
    void setFrameDuration(int index, double duration);

    double fps() const { return 1 / _defaultDuration; }
    void setFps(double fps);   // scales every frame's duration by the change
    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    void play();
    void pause();
    void stop();   // pauses and goes back to the first frame
    bool isPlaying() const { return _playing && !isComplete(); }
    bool isComplete() const { return !_loop && _currentTime >= _totalTime; }

    int currentFrame() const { return _currentFrame; }
    void setCurrentFrame(int frame);
    double currentTime() const { return _currentTime; }
    double totalTime() const { return _totalTime; }

    void advanceTime(double seconds) override;

private:
    struct Frame {
        Texture* texture;
        double duration;
        double startTime;
    };

    void updateStartTimes();
    void showFrame(int frame);
    bool validFrame(int index) const { return index >= 0 && index < numFrames(); }

    std::vector<Frame> _frames;
    double _defaultDuration;
    double _totalTime = 0;
    double _currentTime = 0;
    int _currentFrame = 0;
    bool _loop = true;
    bool _playing = true;
    unsigned _changes = 0;   // bumped by every outside change, so a COMPLETE listener's change wins
};

}   // namespace platform::scene
