/*
 * Reports a failed check through spdlog and again on stderr, flushing both before the process
 * ends, because std::abort need not write out buffered output.
 */
#include "platform/core/Check.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

namespace vp {

void failCheck(std::string_view message, SourceLocation where) {
    spdlog::critical("{} ({}:{})", message, where.file_name(), where.line());
    spdlog::default_logger()->flush();
    std::fprintf(stderr, "fatal: %.*s (%s:%u)\n", static_cast<int>(message.size()), message.data(), where.file_name(),
                 static_cast<unsigned>(where.line()));
    std::fflush(stderr);
    std::abort();
}

}  // namespace vp
