// Linked into test programs that create OpenGL contexts: Mesa's llvmpipe
// leaves blocks of generated code behind that no leak suppression can name,
// so leak checking is off for them (AddressSanitizer's other checks stay).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
