// fontconfig keeps the font caches that text rendering fills until the process
// ends and never frees them; the leak checker is told so, and only that.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
