#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace velmo {

// Windows that `./x shots` renders offscreen into build/shots/<name>.png. Each area registers its
// windows, built the way a user would first see them, with demonstration content where it matters.
struct Shot
{
    QString name;
    std::function<QWidget *()> make; // the caller owns and deletes the window
};

void registerShot(const QString &name, std::function<QWidget *()> make);
const std::vector<Shot> &registeredShots();

} // namespace velmo
