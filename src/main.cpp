#include "ApplicationMain.h"
#include "platform/host/Run.h"

int main(int argc, char** argv) {
    return vp::runMain(argc, argv, [](vp::Stage& stage) { return velmar::makeDocumentRoot(stage); });
}
