/*
 * Installs the game settings before the desktop application is built and run.
 */
#include "DesktopApp.h"
#include "utils/GameSettings.h"

int main(int argc, char** argv) {
    velmar::GameSettings::install();
    return vp::runMain(argc, argv, velmar::makeDesktopApp());
}
