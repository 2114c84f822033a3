#include "platform/host/Run.h"

int main(int argc, char** argv) { return vp::runMain(argc, argv); }
