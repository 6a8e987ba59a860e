// Test helper: a document command on the coordinator fixture's project,
// with the document not modified and a view that keeps the update hints.
#pragma once

#include "coordinator_fixture.h"
#include "hint_view.h"

class CommandFixture : public CoordinatorFixture {
protected:
    void SetUp() override {
        CoordinatorFixture::SetUp();
        m_doc->SetModifiedFlag(FALSE);
        m_doc->AddView(&m_view);
        Answerer::Reset();
    }
    void TearDown() override {
        m_doc->RemoveView(&m_view);
        CoordinatorFixture::TearDown();
    }

    HintView m_view;
};
