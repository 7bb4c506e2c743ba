#include "engine/base/Log.h"

int main() {
    engine::Log::Info("pellowick");
    return 0;
}
