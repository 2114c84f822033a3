#pragma once

#include "platform/movie/Movie.h"

namespace velmar {

// The three movies of a slot.
enum class SlotMovieKind { Assets = 0, Sounds = 1, Background = 2 };

// A loaded slot movie: a library of named clips and sounds.
using SlotMovieRoot = vp::MoviePtr;

inline vp::MovieRole roleOf(SlotMovieKind kind) {
    switch (kind) {
    case SlotMovieKind::Assets: return vp::MovieRole::Assets;
    case SlotMovieKind::Sounds: return vp::MovieRole::Sounds;
    case SlotMovieKind::Background: break;
    }
    return vp::MovieRole::Background;
}

}  // namespace velmar
