#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmo {

// What the main window starts of modules that are built elsewhere: each installs its starter at
// its creation; without one the step does nothing.
struct MainWindowHooks
{
    // The background import of shared tables (TOObslAutoImport): created once and started by the
    // deferred start, started again by the housekeeping when 8 minutes have passed.
    std::function<void()> startBackgroundImport;
    // One step of the automatic-report runner (TOObslAutoRaporty.Krok), every 500 ms in the
    // "AutoRaporty" mode; created by the deferred start through `createAutoReportRunner`.
    std::function<void()> createAutoReportRunner;
    std::function<void()> autoReportStep;
    // After every login, in the order installed: the service reminders, the alarm watch, the
    // device relay, the area editor's table. Each module installs its step under its own name
    // (setAfterLoginStep), so that installing again replaces it.
    std::vector<std::pair<QString, std::function<void()>>> afterLogin;
    // The detailed vehicle picker in its many-vehicle mode, nothing left out and the choice
    // emptied: the chosen vehicle ids, nothing when closed without a choice.
    std::function<std::optional<QList<int>>()> chooseVehicles;
    // Whether the polling thread of current events may ask the server (the docked-window test).
    std::function<void(bool)> setPollingPermitted;
    // The advanced options changed the vector map kind: the main map window (when visible, its
    // "Szukaj adresu" only for kinds 1 and 2, its map state reset) and the tracking manager (the
    // map of every open vehicle-position window). Installed by those windows.
    std::function<void(int kind)> mainMapKindChanged;
    std::function<void(int kind)> trackingMapKindChanged;

    // The live window registry (installed with it): the windows of kinds 2 to 5 are opened only
    // through it. `trackingWindowAllowed` tells whether a kind has its window and the features
    // allow it; `openTrackingWindow` opens one (false when refused).
    std::function<bool(int kind)> trackingWindowAllowed;
    std::function<bool(int kind)> openTrackingWindow;
    // The deferred start: right after it opened a parameter view or a position map.
    std::function<void()> selectAllInParameterViews;
    std::function<void()> selectAllInPositionViews;
    // The advanced options were saved.
    std::function<void()> trackingOptionsChanged;
    // The service settings of a vehicle were saved: the reminder table is rebuilt.
    std::function<void()> serviceSettingsChanged;
    // The application became active again after having been inactive: the eco-driving report
    // (when it exists) repaints its pictures shortly (OdswiezZaChwile). Installed by that window.
    std::function<void()> ecoDrivingBecameActive;
};

inline MainWindowHooks &mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

inline void setAfterLoginStep(const QString &name, std::function<void()> step)
{
    auto &steps = mainWindowHooks().afterLogin;
    for (auto &s : steps)
        if (s.first == name) {
            s.second = std::move(step);
            return;
        }
    steps.emplace_back(name, std::move(step));
}

inline void runAfterLoginSteps()
{
    // a copy: a step may install another
    const auto steps = mainWindowHooks().afterLogin;
    for (const auto &s : steps)
        if (s.second)
            s.second();
}

} // namespace velmo
