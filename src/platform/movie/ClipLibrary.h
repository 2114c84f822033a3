#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/movie/Movie.h"

namespace vp {

// The application's class domain: the drawn clip classes ("mcSmallPopup",
// "mcLittleCirclePreloader", ...) and sounds ("sndMoney", "big_win", ...) of the
// movies added to it, made by name. Each call makes a fresh instance. Each movie
// keeps its own symbols: when two movies define one name, the one added first wins,
// so a later movie cannot change the classes already in use.
class ClipLibrary {
public:
    static ClipLibrary& instance();

    void add(MoviePtr movie);
    void remove(const MoviePtr& movie);
    void clear();
    // Reads the package's library movie (start-up, synchronous); the error text on failure.
    std::string loadFile(const std::filesystem::path& file);

    bool has(const std::string& className) const;
    // The symbol to build a view class from; empty (logged) when unknown.
    SymbolRef symbol(const std::string& className) const;
    // A fresh clip of the class; an empty clip (logged) when unknown, so a view
    // built on a missing class still works.
    SymbolClipPtr make(const std::string& className) const;
    // A fresh instance of any symbol kind; nullptr when unknown.
    DisplayObjectPtr makeObject(const std::string& className) const;
    // A library sound; nullptr (logged) when unknown.
    std::shared_ptr<Sound> sound(const std::string& name) const;

private:
    const MoviePtr* owner(const std::string& id) const;
    std::vector<MoviePtr> movies_;
};

}  // namespace vp
