/*
 * Keeps a per-thread chain of stop tokens: constructing a scope makes it t_pScope, and a check
 * walks from there outward until a token reports a stop.
 */
#include "engine/base/cancel.h"

namespace engine {
namespace {
thread_local const CancelScope* t_pScope = nullptr;
}

bool CancelRequested() {
    return t_pScope != nullptr && t_pScope->StopRequested();
}

void CheckCancel() {
    if (CancelRequested()) {
        throw Cancelled{};
    }
}

CancelScope::CancelScope(std::stop_token token) : CancelScope(std::move(token), t_pScope) {}

CancelScope::CancelScope(std::stop_token token, const CancelScope* outer)
    : m_token(std::move(token)), m_pOuter(outer), m_pRestored(t_pScope) {
    t_pScope = this;
}

CancelScope::~CancelScope() {
    // Not m_pOuter, which may be another thread's: this thread gets back its own previous scope,
    // so scopes must end in reverse order.
    t_pScope = m_pRestored;
}

const CancelScope* CancelScope::Current() {
    return t_pScope;
}

bool CancelScope::StopRequested() const {
    for (const CancelScope* scope = this; scope != nullptr; scope = scope->m_pOuter) {
        if (scope->m_token.stop_requested()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
