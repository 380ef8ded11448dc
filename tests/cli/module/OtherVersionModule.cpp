// A Qt output module of a later version, for the test of the version check: it offers its
// version and an entry that must never be called.

#include "core/outputs/OutputModuleAbi.h"

#include <cstdlib>

extern "C" {

__attribute__((visibility("default"))) unsigned selvio_output_module_version(void)
{
    return SELVIO_OUTPUT_MODULE_VERSION + 1;
}

__attribute__((visibility("default"))) int selvio_output_module_write_v1(int, const unsigned char*, size_t,
                                                                         selvio_output_failure_sink, void*)
{
    std::abort();
}
}
