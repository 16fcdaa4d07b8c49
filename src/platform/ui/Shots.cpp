#include "platform/ui/Shots.h"

namespace velmo {

namespace {
std::vector<Shot> &store()
{
    static std::vector<Shot> shots;
    return shots;
}
} // namespace

void registerShot(const QString &name, std::function<QWidget *()> make)
{
    store().push_back(Shot{name, std::move(make)});
}

const std::vector<Shot> &registeredShots() { return store(); }

} // namespace velmo
