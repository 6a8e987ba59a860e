//-----------------------------------------------------------------------------
// While it lives a test may install the luminaire database's message sink,
// text source and password source of its own; when it goes it puts back
// those it found, also after a failed assertion ended the test early.
//-----------------------------------------------------------------------------
#pragma once

#include <utility>

#include "luminaire_db/db_environment.h"

class DbEnvironmentGuard {
public:
    DbEnvironmentGuard()
        : m_sink(SetDbMessageSink(nullptr)), m_texts(SetDbTextSource(nullptr)),
          m_password(SetDbPasswordSource(nullptr)) {
        SetDbMessageSink(m_sink);
        SetDbTextSource(m_texts);
        SetDbPasswordSource(m_password);
    }
    ~DbEnvironmentGuard() {
        SetDbMessageSink(std::move(m_sink));
        SetDbTextSource(std::move(m_texts));
        SetDbPasswordSource(std::move(m_password));
    }
    DbEnvironmentGuard(const DbEnvironmentGuard&) = delete;
    DbEnvironmentGuard& operator=(const DbEnvironmentGuard&) = delete;

private:
    DbMessageSink m_sink;
    DbTextSource m_texts;
    DbPasswordSource m_password;
};
