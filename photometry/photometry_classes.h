// The persistent classes of photometry: data sets, luminaire types and
// their folders, R-tables, format descriptors and diagram templates.
#pragma once

class CClassFactory;

void AddPhotometryClasses(CClassFactory& f);
