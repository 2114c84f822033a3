/*
 * Finds which of the added movies defines a symbol name and has that movie build the clip, object
 * or sound. Lookups by name go through owner(), which scans movies_ in the order of adding.
 * Symbols and sounds that are not found are logged here, while has() and makeObject() stay quiet.
 */
#include "platform/movie/ClipLibrary.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/movie/MovieLoader.h"

namespace vp {

namespace {
const Logger& log() {
    static Logger l("ClipLibrary");
    return l;
}
}  // namespace

ClipLibrary& ClipLibrary::instance() {
    static ClipLibrary lib;
    return lib;
}

void ClipLibrary::add(MoviePtr movie) {
    // Adding a movie again keeps its first position, so its precedence does not change.
    if (movie && std::find(movies_.begin(), movies_.end(), movie) == movies_.end()) movies_.push_back(std::move(movie));
}

void ClipLibrary::remove(const MoviePtr& movie) { movies_.erase(std::remove(movies_.begin(), movies_.end(), movie), movies_.end()); }

void ClipLibrary::clear() { movies_.clear(); }

std::string ClipLibrary::loadFile(const std::filesystem::path& file) {
    auto r = MovieLoader::fromFile(file);
    // On failure the library is left as it was; an empty string means success.
    if (!r.ok()) return r.error;
    add(r.movie);
    log().info("library {}: {} symbols", file.string(), r.movie->data().symbols.size());
    return {};
}

// The result points into movies_, so it holds only until the next add, remove or clear.
const MoviePtr* ClipLibrary::owner(const std::string& id) const {
    for (const auto& m : movies_)
        if (m->hasSymbol(id)) return &m;
    return nullptr;
}

bool ClipLibrary::has(const std::string& className) const { return owner(className) != nullptr; }

SymbolRef ClipLibrary::symbol(const std::string& className) const {
    const MoviePtr* m = owner(className);
    SymbolRef ref = m ? (*m)->symbol(className) : SymbolRef{};
    if (!ref) log().error("no clip class '{}'", className);
    return ref;
}

SymbolClipPtr ClipLibrary::make(const std::string& className) const {
    auto clip = std::make_shared<SymbolClip>(symbol(className));
    return clip;
}

DisplayObjectPtr ClipLibrary::makeObject(const std::string& className) const {
    const MoviePtr* m = owner(className);
    return m ? (*m)->instantiate(className) : nullptr;
}

std::shared_ptr<Sound> ClipLibrary::sound(const std::string& name) const {
    const MoviePtr* m = owner(name);
    // owner() matches symbols of any kind, so a clip of this name in an earlier movie hides a
    // sound in a later one.
    auto s = m ? (*m)->sound(name) : nullptr;
    if (!s) log().error("no library sound '{}'", name);
    return s;
}

}  // namespace vp
