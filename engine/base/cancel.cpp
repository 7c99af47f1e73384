#include "engine/base/cancel.h"

namespace engine {
namespace {
thread_local const std::stop_token* t_pToken = nullptr;
}

bool CancelRequested() {
    return t_pToken != nullptr && t_pToken->stop_requested();
}

std::stop_token CurrentStopToken() {
    return t_pToken != nullptr ? *t_pToken : std::stop_token();
}

void CheckCancel() {
    if (CancelRequested()) {
        throw Cancelled{};
    }
}

CancelScope::CancelScope(std::stop_token token) : m_token(std::move(token)), m_pPrevious(t_pToken) {
    t_pToken = &m_token;
}

CancelScope::~CancelScope() {
    t_pToken = m_pPrevious;
}

}  // namespace engine
