// The installed view host.
#include "SpecificView.h"

namespace {
ViewHost* viewHost = nullptr;
} // namespace

void InstallViewHost(ViewHost* host) {
    viewHost = host;
}

ViewHost* TheViewHost() {
    return viewHost;
}
