// fontconfig keeps a cache for the life of the process that it never frees;
// the leak checker is told so, and stays sharp for everything else.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
