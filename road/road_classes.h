// The persistent classes of road design: road schemes.
#pragma once

class CClassFactory;

void AddRoadClasses(CClassFactory& f);
