// The system class factory of a test program: the classes of the libraries
// it tests and of those below, installed once from a static initialiser of
// one source of the program, e.g.
//     [[maybe_unused]] static const bool kClasses = InstallTestClasses({AddPhotometryClasses});
#pragma once

#include <initializer_list>

class CClassFactory;

using AddClasses = void (*)(CClassFactory& f);

// Builds a factory from the adders and installs it as the system factory for
// the rest of the program. Always true.
bool InstallTestClasses(std::initializer_list<AddClasses> adders);
