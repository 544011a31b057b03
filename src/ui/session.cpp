#include "ui/session.h"

#include <exception>

namespace kobanu {

bool Session::Start(Platform& platform, StartOptions options) {
    try {
        window_ = std::make_unique<GameWindow>(platform, std::move(options));
        window_->CreateDialogs();
    } catch (const std::exception& e) {
        window_.reset();
        platform.ErrorReport(e.what());
        return false;
    }
    return true;
}

} // namespace kobanu
