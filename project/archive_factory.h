// The factory of every persistent class of the system: what the project
// file and the defaults image are read with.
#pragma once

class CClassFactory;

const CClassFactory& ProjectClassFactory();
