// Linked into the offscreen render tests only. Under CTest, LeakSanitizer's
// own thread tracer crashes at the exit of one of them (signal 11 inside
// the sanitizer runtime, after every check has passed), while the same
// test started by hand checks clean. Until that is understood, leak
// checking is off for this program; AddressSanitizer's other checks stay,
// and every other GL test keeps its leak check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
