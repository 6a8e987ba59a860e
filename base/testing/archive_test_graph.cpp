// The test record graph and its factory.
#include "base/testing/archive_test_graph.h"

TestNode::~TestNode() {
    // m_other is left alone because the node does not own it and it may point back to this node.
    delete m_child;
    while (!m_leaves.IsEmpty())
        delete m_leaves.RemoveAt(0);
}

int16_t TestNode::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    // A non-zero written ends the call as a success without the fields. This is what stops the
    // recursion below when nodes refer to each other in a ring or a node is its own m_other.
    if (written)
        return 1;
    // Read takes the name, value, two references and leaves in this same order, so change both
    // together. The first failing step ends the chain.
    return ar.WriteText(m_name, 24) && ar.WriteLong(&m_value) && ar.WriteReference(m_other) &&
           ar.WriteReference(m_child) && m_leaves.Write(ar) && (!m_other || m_other->Write(ar)) &&
           (!m_child || m_child->Write(ar));
}

int16_t TestNode::Read(CObjArchive& ar, int16_t tag) {
    if (tag != kArchiveTag)
        return 0;
    int32_t otherId = 0, childId = 0;
    // Both ids are held until the leaves are read, and only then turned into pointers. The child
    // goes through the owned variant since the destructor deletes it.
    return ar.ReadText(m_name, 24, 24) && ar.ReadLong(&m_value) && ar.ReadLong(&otherId) &&
           ar.ReadLong(&childId) && m_leaves.Read(ar) && ResolveReference(ar, otherId, m_other) &&
           ResolveOwnedReference(ar, childId, m_child);
}

int16_t TestLeaf::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    return written || ar.WriteFloat(&m_value);
}

int16_t TestLeaf::Read(CObjArchive& ar, int16_t tag) {
    return tag == kArchiveTag && ar.ReadFloat(&m_value);
}

TestRoot::~TestRoot() {
    while (!m_nodes.IsEmpty())
        delete m_nodes.RemoveAt(0);
}

int16_t TestRoot::Write(CObjArchive& ar) const {
    int16_t written = 0;
    return ar.WriteObjectHeader(this, kArchiveTag, written) && m_nodes.Write(ar);
}

int16_t TestRoot::Read(CObjArchive& ar) {
    // A complete load leaves no created object without an owner.
    return ar.ReadObjectHeader(this) == kArchiveTag && m_nodes.Read(ar) && ar.CountUnclaimed() == 0;
}

const CClassFactory& TestClassFactory() {
    // Built once and kept until exit, so SetSystemClassFactory, which stores just the address, can
    // be given it.
    static const CClassFactory factory = [] {
        CClassFactory f;
        f.Add(MakeArchiveClass<TestNode>(TestNode::kClassNumber));
        f.Add(MakeArchiveClass<TestLeaf>(TestLeaf::kClassNumber));
        return f;
    }();
    return factory;
}
