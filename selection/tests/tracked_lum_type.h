// Test helper: luminaire types whose destruction is counted, to show that
// every type handed to a merge has one owner and is freed once.
#pragma once

#include <map>
#include <string>

#include "photometry/lum_type.h"

// How many times each tracked type was destroyed, by its id.
inline std::map<std::string, int>& Destroyed() {
    static std::map<std::string, int> destroyed;
    return destroyed;
}

// A type whose destruction is counted; its id is its name and a number
// ("B2" is the second type named "B").
class TrackedType : public CLumType {
public:
    explicit TrackedType(const std::string& id) : m_id(id) {
        SetName(id.substr(0, 1));
        Destroyed()[id] += 0;
    }
    ~TrackedType() override { ++Destroyed()[m_id]; }
    const std::string& Id() const { return m_id; }

private:
    std::string m_id;
};
