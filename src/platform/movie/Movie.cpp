/*
 * Turns the parsed data of a movie into live display objects and sounds. A SymbolTable, shared by
 * a Movie and the clips made from it, converts each clip symbol into a ClipDefinition once and
 * caches decoded bitmaps and samples. Definitions hold factories rather than children, so nested
 * symbols are built through make() when a clip needs them. SymbolClip adds a table of named
 * children and the sound started by frame marks. Movie resolves names and dotted paths from its
 * root clip, and rewinds the clips it hands out.
 */
#include "platform/movie/Movie.h"

#include <cmath>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Sprite.h"
#include "platform/movie/MovieLeaves.h"

namespace vp {

namespace {
const Logger& log() {
    static Logger l("Movie");
    return l;
}

// Sound marks reach the clip that carries them; only movie clips have sounds.
void installSoundMarks() {
    // The handler is set on the MovieClip class, not on one clip, so a single installation serves
    // them all.
    static std::once_flag once;
    std::call_once(once, [] {
        MovieClip::setSoundMarkHandler([](MovieClip& clip, const std::string& sound) {
            if (auto* s = dynamic_cast<SymbolClip*>(&clip)) s->startSound(sound);
        });
    });
}
}  // namespace

namespace movie {

// The symbols of one movie and what they share among instances: clip definitions,
// decoded pixels, decoded samples. Every clip made from it keeps it alive.
class SymbolTable : public std::enable_shared_from_this<SymbolTable> {
public:
    SymbolTable(MovieDataPtr data, std::string name, DecodedPixels pixels) : data_(std::move(data)), name_(std::move(name)) {
        // Filling the cache under the symbol id makes bitmapData() find these pixels and skip
        // decoding.
        for (auto& [id, image] : pixels) bitmaps_[id] = bitmapFromPixels(std::move(image));
    }

    const MovieData& data() const { return *data_; }
    const std::string& name() const { return name_; }

    DisplayObjectPtr make(const std::string& id) {
        const Symbol* s = data_->find(id);
        if (!s) return nullptr;
        switch (s->kind) {
            case Symbol::Kind::Clip: return makeClip(*s);
            case Symbol::Kind::Shape: return makeShape(s->shape);
            case Symbol::Kind::Text: return makeText(s->text);
            case Symbol::Kind::Bitmap: return makeBitmap(*s, bitmapData(*s));
            // A sound has nothing to display; it is reached through sample() instead.
            case Symbol::Kind::Sound: return nullptr;
        }
        return nullptr;
    }

    SymbolClipPtr makeClip(const Symbol& s) { return std::make_shared<SymbolClip>(ref(s)); }

    // shared_from_this() needs the table to be owned by a shared_ptr already, as Movie's
    // constructor arranges. The raw symbol pointer leads into data_, so it stays valid as long as
    // the table held beside it.
    SymbolRef ref(const Symbol& s) { return {definition(s), shared_from_this(), &s}; }

    SoundSamplePtr sample(const std::string& id) {
        // Cached nulls are returned too, so an id that gave no sample is not tried again.
        if (auto it = samples_.find(id); it != samples_.end()) return it->second;
        const Symbol* s = data_->find(id);
        SoundSamplePtr smp;
        if (s && s->kind == Symbol::Kind::Sound)
            if (const auto* bytes = data_->file(s->sound.file)) smp = SoundSample::fromBytes(*bytes, id);
        samples_[id] = smp;  // a sample that fails to decode is logged once
        return smp;
    }

private:
    // Instances of one bitmap symbol share the pixel data; only the display object around it is
    // new.
    std::shared_ptr<BitmapData> bitmapData(const Symbol& s) {
        if (auto it = bitmaps_.find(s.id); it != bitmaps_.end()) return it->second;
        auto d = decodeBitmap(s, *data_, name_);
        bitmaps_[s.id] = d;
        return d;
    }

    // Built on the first request for the symbol and then shared, so changing a definition would
    // show in every clip that uses it.
    ClipDefinitionPtr definition(const Symbol& s) {
        if (auto it = defs_.find(s.id); it != defs_.end()) return it->second;
        auto def = std::make_shared<ClipDefinition>();
        def->className = s.id;
        for (const auto& [label, frame] : s.clip.labels) def->labels.emplace_back(label, frame);
        std::weak_ptr<SymbolTable> self = weak_from_this();
        def->frames.reserve(s.clip.frames.size());
        for (const auto& f : s.clip.frames) {
            ClipFrame cf;
            cf.stop = f.stop;
            cf.events = f.events;
            if (!f.sound.empty()) cf.sounds.push_back(f.sound);
            for (const auto& p : f.children) {
                ChildPlacement cp;
                cp.instanceId = int(p.instance);
                cp.name = p.name;
                // The order matters: scale, then rotate, then move, so the position is neither
                // scaled nor turned. With scaleX 2, rotation 180 and x 10, the point (1,0) goes to
                // (2,0), then (-2,0), then (8,0).
                cp.matrix = Matrix::scaling(p.scaleX, p.scaleY)
                                .then(Matrix::rotation(p.rotation * M_PI / 180.0))
                                .then(Matrix::translation(p.x, p.y));
                cp.alpha = p.alpha;
                cp.visible = p.visible;
                if (p.colorTransform) {
                    const auto& c = *p.colorTransform;
                    cp.colorTransform = {c.rMul, c.gMul, c.bMul, c.aMul, c.rAdd, c.gAdd, c.bAdd, c.aAdd};
                }
                // Instance ids start above 0, so 0 means that no mask applies.
                cp.maskInstanceId = int(p.mask);
                std::string symbol = p.symbol;
                // Weak: the table owns the definitions; the clips using them own the table.
                cp.factory = [self, symbol]() -> DisplayObjectPtr {
                    // Once the table is gone the factory yields no child instead of touching freed
                    // data.
                    auto t = self.lock();
                    return t ? t->make(symbol) : nullptr;
                };
                cf.children.push_back(std::move(cp));
            }
            def->frames.push_back(std::move(cf));
        }
        defs_[s.id] = def;
        return def;
    }

    MovieDataPtr data_;
    std::string name_;
    std::map<std::string, ClipDefinitionPtr> defs_;
    std::map<std::string, std::shared_ptr<BitmapData>> bitmaps_;
    std::map<std::string, SoundSamplePtr> samples_;
};

}  // namespace movie

// ---- SymbolClip -------------------------------------------------------------------

SymbolClip::SymbolClip(const SymbolRef& symbol)
    : MovieClip(symbol.definition ? symbol.definition : std::make_shared<ClipDefinition>()), table_(symbol.table) {
    installSoundMarks();
    // The name table, from frame 1: the named children as the movie's author placed them.
    if (symbol.symbol)
        for (const auto& [name, instance] : symbol.symbol->clip.names)
            if (auto child = getChildByName(name)) names_.emplace(name, std::move(child));
    bool hasSound = false;
    // Clips without sound marks skip the hook and the listener below.
    for (const auto& f : definition()->frames) hasSound = hasSound || !f.sounds.empty();
    if (hasSound) {
        // A rewind to frame 1 by code ends the sound; the timeline's own wrap
        // through frame 1 (a looping sound) does not.
        addFrameHook(1, [this] {
            // The play state tells the two cases apart: a clip still playing as it reaches frame 1
            // keeps its sound.
            if (!isPlaying()) voice_.stop();
        });
        removed_ = addEventListener(DisplayEvents::REMOVED, [this](Event& e) {
            // Only the removal of this clip itself counts; the same event with another target,
            // such as a child, leaves the sound running.
            if (e.target() == this) voice_.stop();
        });
    }
}

// The voice is only a handle with a weak link to the engine, which holds the sample itself, so
// without this call the sound would outlast its clip.
SymbolClip::~SymbolClip() { voice_.stop(); }

DisplayObjectPtr SymbolClip::named(const std::string& name) {
    // The table is filled once in the constructor, from the children present then; a name first
    // placed on a later frame is not found.
    auto it = names_.find(name);
    if (it == names_.end()) return nullptr;
    // Looking a clip up therefore changes it, even while it is playing; hasNamed() tests for a
    // name without that effect.
    if (auto* clip = dynamic_cast<MovieClip*>(it->second.get())) clip->gotoAndStop(1);
    return it->second;
}

// A mark whose sample cannot be had still ends the sound that was playing, as a new sound would.
void SymbolClip::startSound(const std::string& soundSymbol) {
    auto sample = table_ ? table_->sample(soundSymbol) : nullptr;
    if (sample) voice_.start(sample);
    else voice_.stop();
}

// ---- Movie ------------------------------------------------------------------------

Movie::Movie(movie::MovieDataPtr data, std::string name, movie::DecodedPixels pixels)
    : name_(name), table_(std::make_shared<movie::SymbolTable>(std::move(data), std::move(name), std::move(pixels))) {}

Movie::~Movie() = default;

const movie::MovieData& Movie::data() const { return table_->data(); }

const SymbolClipPtr& Movie::root() {
    if (!root_) {
        const movie::Symbol* s = data().find(data().root);
        // An unknown root id gives an empty clip, so callers can use root() without a null check.
        root_ = s ? table_->makeClip(*s) : std::make_shared<SymbolClip>(SymbolRef{});
        root_->setName("root");
    }
    return root_;
}

DisplayObjectPtr Movie::named(const std::string& path) {
    SymbolClip* at = root().get();
    std::size_t pos = 0;
    // For "a.b" the first pass looks up "a" in the root and moves pos to 2; the second looks up
    // "b" inside "a", finds no further dot and returns it. Each clip on the way is rewound and
    // stopped as well, since every step uses named().
    while (true) {
        std::size_t dot = path.find('.', pos);
        std::string part = path.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
        auto obj = at ? at->named(part) : nullptr;
        if (!obj || dot == std::string::npos) {
            if (!obj) log().debug("{}: no clip named '{}'", name_, path);
            return obj;
        }
        // An object that is not a SymbolClip has no name table: at becomes null, and the next pass
        // ends with nullptr.
        at = dynamic_cast<SymbolClip*>(obj.get());
        pos = dot + 1;
    }
}

MovieClipPtr Movie::namedClip(const std::string& path) { return std::dynamic_pointer_cast<MovieClip>(named(path)); }

bool Movie::hasNamed(const std::string& name) { return root()->hasNamed(name); }

// True for symbols of every kind, including sounds, for which instantiate() returns nullptr.
bool Movie::hasSymbol(const std::string& id) const { return table_->data().find(id) != nullptr; }

DisplayObjectPtr Movie::instantiate(const std::string& id) { return table_->make(id); }

SymbolClipPtr Movie::instantiateClip(const std::string& id) {
    const movie::Symbol* s = data().find(id);
    if (!s || s->kind != movie::Symbol::Kind::Clip) return nullptr;
    return table_->makeClip(*s);
}

SymbolRef Movie::symbol(const std::string& id) const {
    const movie::Symbol* s = data().find(id);
    if (!s || s->kind != movie::Symbol::Kind::Clip) return {};
    return table_->ref(*s);
}

std::shared_ptr<Sound> Movie::sound(const std::string& id) {
    auto smp = table_->sample(id);
    // The Sound wrapper is new on each call, but the decoded sample inside it is shared.
    return smp ? std::make_shared<Sound>(smp) : nullptr;
}

void Movie::prepare(MovieRole role) {
    // For the other roles nothing is touched, and the root is not built here.
    if (role != MovieRole::Assets && role != MovieRole::Sounds) return;
    // Walking the name tables instead of the current children also reaches clips that have been
    // taken off their parent. It goes two levels deep at most; clips nested further keep their
    // state.
    for (const auto& [n, obj] : root()->nameTable()) {
        auto* clip = dynamic_cast<SymbolClip*>(obj.get());
        if (!clip) continue;
        clip->gotoAndStop(1);
        if (role == MovieRole::Assets)
            for (const auto& [cn, child] : clip->nameTable())
                if (auto* c = dynamic_cast<MovieClip*>(child.get())) c->gotoAndStop(1);
    }
}

}  // namespace vp
