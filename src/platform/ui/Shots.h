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

// Lets the window's events run for up to `ms` milliseconds, until `ready` says so when given:
// a web page loads, lays out and draws its map only while the event loop runs.
void waitForShot(int ms, const std::function<bool()> &ready = {});

} // namespace velmo
