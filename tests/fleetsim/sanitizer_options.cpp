// The sanitizer settings of the emulator's test program. LeakSanitizer's tracking of the dynamic
// thread-local storage of libraries loaded at run time (the image plugins that decode the
// terminals' photos) reads stale entries with this system's C library, and its tracer then
// crashes at the program's end after every test has passed. The leak check itself stays on.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif
