/*
 * Parses movie bytes held in memory into a slot movie; on failure the result is null and the
 * parser's message goes to `error` when given.
 */
#include "view/slots/SlotMovie.h"

#include "platform/movie/MovieFile.h"

namespace velmar {

SlotMovieRoot parseSlotMovie(std::string_view bytes, const std::string& source, std::string* error) {
    auto result = vp::movie::parseMovie(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), source);
    if (!result) {
        if (error) *error = result.error;
        return nullptr;
    }
    return result.movie;
}

void prepareSlotMovie(SlotMovieKind, const SlotMovie&) {}

}  // namespace velmar
