// A small graph of archivable test records: a root that owns a list of
// nodes; each node has a name, a value, a non-owning reference to another
// node (possibly itself), an owned leaf and an owned list of leaves.
#pragma once

#include <string>

#include "base/list_object.h"
#include "base/obj_archive.h"

class TestLeaf;

class TestNode {
public:
    static constexpr int16_t kClassNumber = 301;
    static constexpr int16_t kArchiveTag = 30101;

    TestNode() = default;
    explicit TestNode(std::string name, int32_t value) : m_name(std::move(name)), m_value(value) {}
    ~TestNode();

    const std::string& GetName() const { return m_name; }
    int16_t Read(CObjArchive& ar, int16_t tag);
    int16_t Write(CObjArchive& ar) const;

    std::string m_name;
    int32_t m_value = 0;
    TestNode* m_other = nullptr;
    TestLeaf* m_child = nullptr;
    CListObject<TestLeaf, 30200> m_leaves;
};

class TestLeaf {
public:
    static constexpr int16_t kClassNumber = 302;
    static constexpr int16_t kArchiveTag = 30201;

    TestLeaf() = default;
    explicit TestLeaf(float value) : m_value(value) {}

    int16_t Read(CObjArchive& ar, int16_t tag);
    int16_t Write(CObjArchive& ar) const;

    float m_value = 0.0f;
};

// Read by its owner (the test), never created by the factory.
class TestRoot {
public:
    static constexpr int16_t kArchiveTag = 30301;

    ~TestRoot();
    int16_t Read(CObjArchive& ar);
    int16_t Write(CObjArchive& ar) const;

    CListObject<TestNode, 30100> m_nodes;
};

const CClassFactory& TestClassFactory();

// Archive constructors for the test images (Indoor project header).
inline constexpr const char* kTestSignature = "Orvalite Indoor Project file";
inline constexpr int32_t kTestAccepted[] = {0};
