#pragma once
#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace kel {

// What plays sounds: the mixer in a window, a silent clock in headless runs.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Makes the clip ready to play; throws std::runtime_error naming the file if it cannot.
    virtual void load(const std::string& clip) = 0;
    // Starts the clip and returns a voice number for isPlaying().
    virtual int play(const std::string& clip) = 0;
    virtual bool isPlaying(int voice) const = 0;
    // One step of getting ready before any clip plays (opening the device, loading one
    // clip), so that the frame that plays a sound does not wait for either; false once
    // nothing is left to do. Devices that need no preparation return false at once.
    virtual bool prepareStep() { return false; }
    // Game time moves on by `seconds` (headless devices keep their clock with it).
    virtual void advance(float seconds) { (void)seconds; }
    // The app goes to the background and comes back: playing sounds hold still and
    // then go on. Devices whose clock is game time need nothing here.
    virtual void pause() {}
    virtual void resume() {}
};

// A sound attached to a scene object.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clip) : clip(std::move(clip)) {}

    std::string clip;

    void play();
    bool isPlaying() const;

private:
    int voice_ = -1;
};

}  // namespace kel
