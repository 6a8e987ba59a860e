//-----------------------------------------------------------------------------
// The factory an archive uses unless it is given another. Each library adds
// its own classes to a factory; the program (or a test program) installs the
// one that holds the classes it reads.
//-----------------------------------------------------------------------------
#include "base/obj_archive.h"
#include "base/process_hooks.h"

namespace {

const CClassFactory* g_installed = nullptr;
[[maybe_unused]] const bool kFactoryRegistered =
    RegisterProcessHookValue("system class factory", [] { return HookValue(g_installed); });

} // namespace

const CClassFactory& SystemClassFactory() {
    static const CClassFactory empty;
    return g_installed ? *g_installed : empty;
}

void SetSystemClassFactory(const CClassFactory& factory) {
    g_installed = &factory;
}
