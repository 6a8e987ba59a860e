/*
 * Collects the adders' classes in one static factory, which outlives the installing call.
 */
#include "base/testing/test_classes.h"

#include "base/obj_archive.h"

bool InstallTestClasses(std::initializer_list<AddClasses> adders) {
    static CClassFactory factory;
    for (AddClasses add : adders)
        add(factory);
    SetSystemClassFactory(factory);
    return true;
}
