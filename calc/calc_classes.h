// The persistent classes of the engine: calculations, switching modes,
// rooms and their results.
#pragma once

class CClassFactory;

void AddCalcClasses(CClassFactory& f);
