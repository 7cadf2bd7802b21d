#include "engine/web/web_request.h"

namespace engine {

void WebRequest::abort() {
    if (done()) return;
    finish(WebResult::Aborted, "aborted");
    // Nobody is told about an abort; dropping the listeners also frees what they captured
    // (often this very request).
    completed.clear();
}

void WebRequest::finish(WebResult result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    if (result == WebResult::Failed || result == WebResult::Aborted) {
        text_.clear();
        text_.shrink_to_fit();
    }
}

} // namespace engine
