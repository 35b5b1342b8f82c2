// The installed view host.
#include "PlatformView.h"

namespace {
ViewHost* viewHost = nullptr;
} // namespace

void InstallViewHost(ViewHost* host) {
    viewHost = host;
}

ViewHost* TheViewHost() {
    return viewHost;
}
