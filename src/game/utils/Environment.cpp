#include "utils/Environment.h"

#include "platform/io/Settings.h"

namespace velmar {

std::string Environment::API_URL() { return vp::Settings::current().gameHost + API_PATH; }

std::string Environment::STATIC_CONTENT_URL() { return "//" + vp::Settings::current().assetHost + "/"; }

}  // namespace velmar
