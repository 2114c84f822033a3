#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/media/Sound.h"
#include "platform/movie/MovieData.h"
#include "platform/movie/MovieLeaves.h"

namespace vp {

namespace movie {
class SymbolTable;
}

// A clip symbol of a loaded movie, ready to build clips from (a view class that
// extends a drawn clip passes one to SymbolClip's constructor).
struct SymbolRef {
    ClipDefinitionPtr definition;
    std::shared_ptr<movie::SymbolTable> table;
    const movie::Symbol* symbol = nullptr;
    explicit operator bool() const { return definition != nullptr; }
};

// A clip made from a movie symbol. It keeps the name table of its named children
// as they were built (views may take them away; the table still finds them), and,
// for a sound clip, the sound its frames start.
class SymbolClip : public MovieClip {
public:
    // An empty reference makes an empty one-frame clip.
    explicit SymbolClip(const SymbolRef& symbol);
    ~SymbolClip() override;

    // The named child as built, whatever its parent now; rewound to frame 1 and
    // stopped when it is a clip (its own children are left as they are).
    DisplayObjectPtr named(const std::string& name);
    bool hasNamed(const std::string& name) const { return names_.count(name) != 0; }
    const std::map<std::string, DisplayObjectPtr>& nameTable() const { return names_; }

    // Sound clips: the volume of this clip's sound, applied at once to a playing one.
    void setVolume(double v) { voice_.setVolume(v); }
    double volume() const { return voice_.volume(); }
    bool soundPlaying() const { return voice_.playing(); }

    // Called by the sound-mark handler.
    void startSound(const std::string& soundSymbol);
    void stopSound() { voice_.stop(); }

private:

    std::shared_ptr<movie::SymbolTable> table_;
    std::map<std::string, DisplayObjectPtr> names_;
    SoundClipVoice voice_;
    ScopedConnection removed_;
};
using SymbolClipPtr = std::shared_ptr<SymbolClip>;

// What a movie is used as, for the preparation after loading.
enum class MovieRole { Assets, Sounds, Background, Library };

// A loaded movie: its symbols (instantiable by id, each instance fresh) and its
// root, whose named clips are single shared instances found through the name
// table fixed when the movie was built.
class Movie {
public:
    // `name` labels the movie in logs (its file or URL). `pixels`, decoded ahead,
    // are taken as its bitmap symbols' pixels instead of decoding them on first use.
    Movie(movie::MovieDataPtr data, std::string name, movie::DecodedPixels pixels = {});
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    const std::string& name() const { return name_; }
    const movie::MovieData& data() const;

    // The root clip (built on first use, then kept).
    const SymbolClipPtr& root();
    // A named clip (or other object) of the root, rewound to frame 1 and stopped;
    // nullptr when the movie has no such name. "a.b" walks nested name tables.
    DisplayObjectPtr named(const std::string& path);
    MovieClipPtr namedClip(const std::string& path);
    bool hasNamed(const std::string& name);

    // A fresh instance of a symbol (clip, shape, text or bitmap); nullptr when absent.
    bool hasSymbol(const std::string& id) const;
    DisplayObjectPtr instantiate(const std::string& id);
    // A fresh clip of a clip symbol; nullptr when absent or not a clip.
    SymbolClipPtr instantiateClip(const std::string& id);
    SymbolRef symbol(const std::string& id) const;
    // A sound symbol; nullptr when absent.
    std::shared_ptr<Sound> sound(const std::string& id);

    // Assets: every root-named clip and every clip named inside one goes to frame 1
    // and stops. Sounds: every root-named clip goes to frame 1 and stops.
    void prepare(MovieRole role);

private:
    std::string name_;
    std::shared_ptr<movie::SymbolTable> table_;
    SymbolClipPtr root_;
};
using MoviePtr = std::shared_ptr<Movie>;

}  // namespace vp
