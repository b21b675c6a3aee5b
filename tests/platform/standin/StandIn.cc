// A stand-in for one of the maker's libraries: a few C exports the loader
// tests call. Kept free of C++ statics so the library can really unload.
extern "C" {

int orv_standin_add(int a, int b) { return a + b; }

const char* orv_standin_name() { return "stand-in"; }

static int calls = 0;
int orv_standin_count() { return ++calls; }

}
