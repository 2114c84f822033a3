#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace vp {

class SoundEngine;

// One decoded sample (WAV or OGG), shared by every sound object that plays it.
class SoundSample {
public:
    // Decodes `bytes`; none (logged) when they are not a sample the mixer reads.
    static std::shared_ptr<SoundSample> fromBytes(const std::vector<std::uint8_t>& bytes, std::string name);
    ~SoundSample();
    SoundSample(const SoundSample&) = delete;
    SoundSample& operator=(const SoundSample&) = delete;

    const std::string& name() const { return name_; }
    double seconds() const { return seconds_; }
    Mix_Chunk* chunk() const { return chunk_; }
    // The mixer's samples of every sample alive, in bytes (for memory figures).
    static std::size_t liveBytes();

private:
    SoundSample() = default;
    std::string name_;
    double seconds_ = 0;
    Mix_Chunk* chunk_ = nullptr;  // null when audio is unavailable: the sample then plays silently
};
using SoundSamplePtr = std::shared_ptr<SoundSample>;

// What the engine did, in order, for tests and diagnostics.
struct SoundTraceEntry {
    enum class Kind { Start, Stop, Volume };
    Kind kind;
    std::string sound;
    std::uint64_t voice;
    int loops;      // Start: extra repetitions (-1 forever)
    double volume;  // the volume mixed: own volume x global volume
};

// A handle on one playing sound. Copyable; stopping or changing the volume of a
// sound that has ended (or whose mixer channel was taken over) does nothing.
class SoundChannel {
public:
    SoundChannel() = default;
    void stop();
    void setVolume(double volume);
    double volume() const;
    bool playing() const;
    std::uint64_t voice() const { return voice_; }

private:
    friend class SoundEngine;
    SoundChannel(std::weak_ptr<SoundEngine> e, std::uint64_t voice) : engine_(std::move(e)), voice_(voice) {}
    std::weak_ptr<SoundEngine> engine_;
    std::uint64_t voice_ = 0;
};

// The mixer: SDL2_mixer channels with a global volume (the mute switch). Runs
// without sound (but with its trace) when no audio device opens.
class SoundEngine : public std::enable_shared_from_this<SoundEngine> {
public:
    static std::shared_ptr<SoundEngine> instance();
    ~SoundEngine();

    // loops: extra repetitions after the first play (0 once, -1 forever).
    SoundChannel play(const SoundSamplePtr& sample, int loops = 0, double volume = 1.0);
    void setGlobalVolume(double volume);
    double globalVolume() const { return global_; }
    bool audioOpen() const { return open_; }

    const std::vector<SoundTraceEntry>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }
    // Voices still sounding.
    std::size_t playingCount() const;

private:
    friend class SoundChannel;
    struct Voice {
        std::uint64_t id = 0;
        int channel = -1;
        double volume = 1;
        std::string sound;
        SoundSamplePtr sample;  // kept alive while the mixer may read it
    };
    SoundEngine();
    Voice* find(std::uint64_t id);
    const Voice* find(std::uint64_t id) const;
    bool sounding(const Voice& v) const;
    void stop(std::uint64_t id);
    void setVolume(std::uint64_t id, double volume);
    void applyVolume(const Voice& v);
    void reap();

    bool open_ = false;
    double global_ = 1.0;
    std::uint64_t next_ = 1;
    std::vector<Voice> voices_;
    std::vector<SoundTraceEntry> trace_;
};

// A library sound ("sndMoney", "big_win"): plays its sample from the start.
class Sound {
public:
    explicit Sound(SoundSamplePtr sample) : sample_(std::move(sample)) {}
    SoundChannel play(int loops = 0, double volume = 1.0) const;
    const SoundSamplePtr& sample() const { return sample_; }
    double seconds() const { return sample_ ? sample_->seconds() : 0; }

private:
    SoundSamplePtr sample_;
};

// The sound of one sound clip: entering a frame with a sound mark starts the
// sample (replacing what the clip was playing), a rewind to frame 1 or the
// clip's removal stops it, and the clip's volume applies at once.
class SoundClipVoice {
public:
    void start(const SoundSamplePtr& sample);
    void stop();
    void setVolume(double volume);
    double volume() const { return volume_; }
    bool playing() const { return channel_.playing(); }
    const SoundChannel& channel() const { return channel_; }

private:
    double volume_ = 1.0;
    SoundChannel channel_;
};

}  // namespace vp
