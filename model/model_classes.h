// The persistent classes of the installation and its geometry: grids,
// observers, drawings, fields, shapes, point lists, obstacles,
// arrangements and luminaires.
#pragma once

class CClassFactory;

void AddModelClasses(CClassFactory& f);
