/*
 * Decodes WAV and OGG bytes into mixer samples and plays them through one shared engine, which
 * also runs silently when no audio device opens. SoundEngine::play ties a sample to a mixer
 * channel as a Voice with a new id; the SoundChannel it returns finds that voice again by id
 * through a weak engine reference, so calls after the voice has ended do nothing. Ended voices are
 * not announced: sounding asks the mixer, and reap drops the finished ones. Starts, stops and
 * volume changes are also recorded in trace_.
 */
#include "platform/media/Sound.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "platform/core/BoundedRecord.h"

namespace vp {

namespace {
std::atomic<std::size_t> sampleBytes{0};  // the mixer samples of every live SoundSample
}  // namespace

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 32;
constexpr std::size_t kMaxSampleBytes = 32u << 20;

// NaN and both infinities become silence, so plus infinity does not mean full volume.
double clampVolume(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

// Duration from a WAV header, so a sample has a length also without a device.
double wavSeconds(const std::vector<std::uint8_t>& b) {
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return 0;
    auto u32 = [&](std::size_t o) { return std::uint32_t(b[o]) | (b[o + 1] << 8) | (b[o + 2] << 16) | (std::uint32_t(b[o + 3]) << 24); };
    std::uint32_t byteRate = 0;
    // Walks the chunks after the 12-byte RIFF header, each a 4-byte tag and a 4-byte length before
    // its body. The "fmt " chunk must come before "data", otherwise the rate is still 0 and so is
    // the result.
    for (std::size_t p = 12; p + 8 <= b.size();) {
        std::uint32_t len = u32(p + 4);
        // The byte rate lies 8 bytes into the body, thus 16 from the tag. At 176400 bytes per
        // second, 352800 data bytes make 2 seconds.
        if (std::memcmp(b.data() + p, "fmt ", 4) == 0 && p + 20 <= b.size()) byteRate = u32(p + 16);
        if (std::memcmp(b.data() + p, "data", 4) == 0) {
            // A cut-off file may promise more data than it has, so only the bytes present count.
            std::size_t avail = std::min<std::size_t>(len, b.size() - p - 8);
            return byteRate ? double(avail) / byteRate : 0;
        }
        if (len > b.size()) break;
        // Chunk bodies are padded to an even length, and the padding byte is not part of `len`.
        p += 8 + len + (len & 1);
    }
    return 0;
}

}  // namespace

// ---- samples ------------------------------------------------------------------

std::shared_ptr<SoundSample> SoundSample::fromBytes(const std::vector<std::uint8_t>& bytes, std::string name) {
    if (bytes.empty() || bytes.size() > kMaxSampleBytes) {
        spdlog::error("sound {}: {} bytes is not a playable sample", name, bytes.size());
        return nullptr;
    }
    bool wav = bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
    bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    if (!wav && !ogg) {
        spdlog::error("sound {}: neither WAV nor OGG", name);
        return nullptr;
    }
    std::shared_ptr<SoundSample> s(new SoundSample());
    s->name_ = std::move(name);
    // An OGG length is known only after decoding, so without a device it stays 0.
    s->seconds_ = wav ? wavSeconds(bytes) : 0;
    auto engine = SoundEngine::instance();
    if (engine->audioOpen()) {
        // The stream reads straight from `bytes` without a copy, which is enough because decoding
        // ends in the next call. The 1 passed there makes the mixer close the stream, also on
        // failure.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        s->chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!s->chunk_) {
            spdlog::error("sound {}: cannot decode: {}", s->name_, Mix_GetError());
            return nullptr;
        }
        sampleBytes += s->chunk_->alen;
        // The chunk has been converted to the mixer's output format, so that format gives the
        // length and not the file's. The low byte of `format` is the bits per sample: at 44100 Hz,
        // 16-bit stereo, a frame is 4 bytes and 176400 bytes last 1 second.
        if (!wav) {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &channels);
            int frameBytes = channels * ((format & 0xFF) / 8);
            if (freq > 0 && frameBytes > 0) s->seconds_ = double(s->chunk_->alen) / (double(freq) * frameBytes);
        }
    }
    return s;
}

std::size_t SoundSample::liveBytes() { return sampleBytes.load(); }

SoundSample::~SoundSample() {
    if (!chunk_) return;
    // Takes back what fromBytes added, and must come before the chunk is freed because alen is
    // read from it.
    sampleBytes -= chunk_->alen;
    Mix_FreeChunk(chunk_);
}

// ---- engine -------------------------------------------------------------------

std::shared_ptr<SoundEngine> SoundEngine::instance() {
    static std::shared_ptr<SoundEngine> engine(new SoundEngine());
    return engine;
}

SoundEngine::SoundEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("sound: no audio ({}); playing silently", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        spdlog::warn("sound: cannot open the mixer ({}); playing silently", Mix_GetError());
        // Pairs the successful init above, since the destructor returns early when open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    spdlog::info("sound: mixer open on driver {}", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
}

SoundEngine::~SoundEngine() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Dropping the voices may free the last hold on a sample and with it its chunk, so this
    // happens after playback is halted and before the mixer closes.
    voices_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundEngine::sounding(const Voice& v) const {
    if (!open_) return v.channel >= 0;  // silent mode: playing until stopped
    // The mixer may have given the channel to another sound, so its chunk is compared as well. A
    // channel of -1 marks a voice that was stopped.
    return v.channel >= 0 && Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == (v.sample ? v.sample->chunk() : nullptr);
}

void SoundEngine::reap() {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !sounding(v); }), voices_.end());
}

// The pointer leads into voices_ and is good only until a voice is added or removed. A voice that
// has ended but is not yet reaped counts as not found.
SoundEngine::Voice* SoundEngine::find(std::uint64_t id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    return it != voices_.end() && sounding(*it) ? &*it : nullptr;
}
const SoundEngine::Voice* SoundEngine::find(std::uint64_t id) const {
    return const_cast<SoundEngine*>(this)->find(id);
}

SoundChannel SoundEngine::play(const SoundSamplePtr& sample, int loops, double volume) {
    if (!sample) return {};
    reap();
    Voice v;
    v.id = next_++;
    v.volume = clampVolume(volume);
    v.sound = sample->name();
    // The voice shares ownership of the sample, so the chunk is not freed under the mixer when the
    // caller lets go.
    v.sample = sample;
    if (open_) {
        // The mixer picks the first free channel for -1. A `loops` of 0 plays once, and -1 repeats
        // until stopped.
        v.channel = sample->chunk() ? Mix_PlayChannel(-1, sample->chunk(), loops) : -1;
        if (v.channel < 0) {
            spdlog::warn("sound {}: no free channel", sample->name());
            return {};
        }
        // A channel reused from an ended voice belongs to the new one only.
        voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& o) { return o.channel == v.channel; }),
                      voices_.end());
    } else {
        // Silent voices all share channel 0, which just means playing, so the
        // one-voice-per-channel clean-up above must not run for them.
        v.channel = 0;
    }
    // A mixer channel keeps the volume of its previous sound, so it is set anew for each voice.
    applyVolume(v);
    voices_.push_back(v);
    appendBounded(trace_, {SoundTraceEntry::Kind::Start, v.sound, v.id, loops, v.volume * global_});
    return SoundChannel(weak_from_this(), v.id);
}

void SoundEngine::applyVolume(const Voice& v) {
    // MIX_MAX_VOLUME is 128: a voice at 0.5 under a global volume of 0.5 is set to 32.
    if (open_ && v.channel >= 0) Mix_Volume(v.channel, int(std::lround(v.volume * global_ * MIX_MAX_VOLUME)));
}

void SoundEngine::stop(std::uint64_t id) {
    Voice* v = find(id);
    if (!v) return;
    if (open_) Mix_HaltChannel(v->channel);
    appendBounded(trace_, {SoundTraceEntry::Kind::Stop, v->sound, v->id, 0, 0});
    // Marks the voice as ended in silent mode too, where no mixer can tell. reap then erases it,
    // so `v` must not be used afterwards.
    v->channel = -1;
    reap();
}

void SoundEngine::setVolume(std::uint64_t id, double volume) {
    Voice* v = find(id);
    if (!v) return;
    v->volume = clampVolume(volume);
    applyVolume(*v);
    appendBounded(trace_, {SoundTraceEntry::Kind::Volume, v->sound, v->id, 0, v->volume * global_});
}

void SoundEngine::setGlobalVolume(double volume) {
    global_ = clampVolume(volume);
    // Ended voices go first, so they get neither a volume change nor a trace entry.
    reap();
    for (const auto& v : voices_) {
        applyVolume(v);
        appendBounded(trace_, {SoundTraceEntry::Kind::Volume, v.sound, v.id, 0, v.volume * global_});
    }
}

std::size_t SoundEngine::playingCount() const {
    return std::size_t(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return sounding(v); }));
}

// ---- handles --------------------------------------------------------------------

void SoundChannel::stop() {
    if (auto e = engine_.lock()) e->stop(voice_);
}
void SoundChannel::setVolume(double volume) {
    if (auto e = engine_.lock()) e->setVolume(voice_, volume);
}
double SoundChannel::volume() const {
    // The local shared pointer keeps the engine, and so the voice, alive while its volume is read.
    auto e = engine_.lock();
    const auto* v = e ? e->find(voice_) : nullptr;
    return v ? v->volume : 0;
}
bool SoundChannel::playing() const {
    auto e = engine_.lock();
    return e && e->find(voice_) != nullptr;
}

SoundChannel Sound::play(int loops, double volume) const { return SoundEngine::instance()->play(sample_, loops, volume); }

void SoundClipVoice::start(const SoundSamplePtr& sample) {
    // A clip has one voice at a time, so the earlier sound ends before the new one starts.
    channel_.stop();
    channel_ = SoundEngine::instance()->play(sample, 0, volume_);
}
void SoundClipVoice::stop() {
    channel_.stop();
    channel_ = {};
}
void SoundClipVoice::setVolume(double volume) {
    // Kept even when nothing plays, because the next start uses it.
    volume_ = clampVolume(volume);
    channel_.setVolume(volume_);
}

}  // namespace vp
