#pragma once
// The day-by-day download of the order files a window reads from the remote store: every day
// folder "Folder\yymmdd" of a period is listed and its files fetched in one answer, on a worker
// thread of its own, so that the window stays painted while the days come in.

#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>

// One job as the worker gets it. `Stream` and `Files` are the getter's; the worker alone writes
// them while the job runs.
struct TJobInfo
{
    QByteArray Folder; // cp1250, "ZleceniaPodglad"
    TDateTime FromDate = 0;
    TDateTime ToDate = 0;
    std::function<void()> OnFinished;
    std::function<void(int count)> OnStep;
    QByteArray *Stream = nullptr;
    QList<QByteArray> *Files = nullptr;
};

// The worker of one job. It runs the days in order and calls the job's callbacks on the thread
// of `context` (the GUI thread), waiting for each to return.
class TNW_SynchroThread : public QThread
{
public:
    TNW_SynchroThread(TJobInfo job, QObject *context, const std::atomic<bool> *stop);

    // The day folder of a day number (days since 1899-12-30): Folder + "\" + yymmdd.
    static QByteArray FolderDnia(const QByteArray &folder, int day);

protected:
    void run() override; // Execute

private:
    // One day into `Stream` and `Files`; a day whose list or download failed, or whose pack is
    // damaged, adds nothing at all.
    void PobierzDzien(class TOXMLDataBin &bin, int day);

    TJobInfo m_job;
    QObject *m_context;
    const std::atomic<bool> *m_stop;
    int m_count = 0;
};

// Owned by one window. After `OnFinished`, `Stream` holds the multi-file answers of all days that
// came whole and `Files` their list lines ("NZ;name"), both in day order. The owner starts a new
// job only after `OnFinished` of the previous one.
class TNW_SynchroFileGetter : public QObject
{
public:
    explicit TNW_SynchroFileGetter(QObject *parent = nullptr);
    // Destroyed during a job, the getter stops the worker after its current request and waits
    // for it; no callback runs any more.
    ~TNW_SynchroFileGetter() override;

    // Clears `Stream` and `Files` and starts the job; returns at once. Refused (false) while a
    // job still runs.
    bool Start(const QByteArray &folder, TDateTime fromDate, TDateTime toDate,
               std::function<void(int count)> onStep, std::function<void()> onFinished);
    bool Pracuje() const;

    QByteArray Stream;
    QList<QByteArray> Files;

private:
    // The worker frees itself when it ends; the pointer only lets the destructor wait for it.
    QPointer<TNW_SynchroThread> m_watek;
    bool m_wToku = false;       // from Start until OnFinished is called (GUI thread only)
    bool m_wOnFinished = false; // while the owner's OnFinished runs
    std::atomic<bool> m_stop{false};
};
