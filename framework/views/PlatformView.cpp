// The installed view host.
#include "views/PlatformView.h"

namespace {
ViewHost* viewHost = nullptr;
} // namespace

void InstallViewHost(ViewHost* host) {
    viewHost = host;
}

ViewHost* TheViewHost() {
    return viewHost;
}
