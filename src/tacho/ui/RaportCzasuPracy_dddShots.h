#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <utility>

namespace velmo {
// The working-time report from card files on each of its pages, over a fleet's card files.
void registerWorkingTimeReportShots();
// The card files the shots' report reads: the server's names in list order with their bytes.
// The shot program sets it from the fleet emulator (this library does not link it); without it
// the report shows an empty calculation.
using TPlikiKartZdjec = QList<std::pair<QByteArray, QByteArray>>;
void ustawPlikiKartZdjec(std::function<TPlikiKartZdjec()> pliki);
} // namespace velmo
