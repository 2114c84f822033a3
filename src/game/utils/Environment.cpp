/*
 * Joins hosts from the current settings into addresses at each call, so changed settings show in
 * the next result.
 */
#include "utils/Environment.h"

#include "utils/GameSettings.h"

namespace velmar {

std::string Environment::API_URL() { return GameSettings::current().gameHost + API_PATH; }

std::string Environment::STATIC_CONTENT_URL() { return "//" + GameSettings::current().assetHost + "/"; }

}  // namespace velmar
