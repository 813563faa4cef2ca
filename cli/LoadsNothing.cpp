// The command line as one static program loads no shared object: a copy of the C library linked
// in cannot safely share a process with the system's. Stands in for dlopen (linked with
// --wrap=dlopen), which only ICU's plugin loader calls.
extern "C" void* __wrap_dlopen(const char* /*file*/, int /*mode*/)
{
    return nullptr;
}
