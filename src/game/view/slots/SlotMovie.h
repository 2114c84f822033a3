#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/movie/MovieData.h"

namespace velmar {

// The three movies of a slot.
enum class SlotMovieKind { Assets = 0, Sounds = 1, Background = 2 };

// A loaded slot movie.
using SlotMovie = vp::movie::MovieData;
using SlotMovieRoot = std::shared_ptr<const SlotMovie>;

// The movie in `bytes`, or none (with the reason) when they are no valid movie.
SlotMovieRoot parseSlotMovie(std::string_view bytes, const std::string& source, std::string* error);
// Puts a freshly loaded movie in its rest state: assets: every named clip of the
// root and every clip named inside one at frame 1, stopped; sounds: every named
// clip of the root; background: nothing.
void prepareSlotMovie(SlotMovieKind kind, const SlotMovie& movie);

}  // namespace velmar
