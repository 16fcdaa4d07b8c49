/*
 * Fetches the files of a run of days on a worker thread and gathers them in two buffers of the
 * getter, one for list lines and one for packed file contents. Start puts pointers to these
 * buffers into a TJobInfo and hands it to a new thread, which goes through the days one by one and
 * reports on the getter's thread. The buffers have no lock, so the owner reads them only once
 * OnFinished has come. The shared m_stop flag ends the loop between two days and silences the
 * callbacks.
 */
#include "orders/NW_SynchroFiles.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "server/WywolanieGUI.h"
#include "server/XMLDataBin.h"

#include <QDate>

#include <cmath>
#include <vector>

TNW_SynchroThread::TNW_SynchroThread(TJobInfo job, QObject *context, const std::atomic<bool> *stop)
    : m_job(std::move(job))
    , m_context(context)
    , m_stop(stop)
{}

QByteArray TNW_SynchroThread::FolderDnia(const QByteArray &folder, int day)
{
    // Day 45292, for example, is 2024-01-01 and gives the folder name 240101 after the backslash.
    const QDate d = QDate(1899, 12, 30).addDays(day);
    return folder + '\\' + d.toString(QStringLiteral("yyMMdd")).toLatin1();
}

void TNW_SynchroThread::PobierzDzien(TOXMLDataBin &bin, int day)
{
    const QByteArray folderDnia = FolderDnia(m_job.Folder, day);
    QList<QByteArray> lista;
    const int wynikListy = bin.SynchroListaPlikow(folderDnia, "*.*", lista);
    if (wynikListy != WynikBin::OK) {
        TraceBledow(QStringLiteral("Synchronizacja plików %1: lista dnia nie pobrana (%2)")
                            .arg(velmo::fromCp1250(folderDnia))
                            .arg(wynikListy));
        return;
    }
    QList<QByteArray> nazwy;
    for (const QByteArray &linia : lista) {
        const qsizetype i = linia.indexOf(';');
        // A line "12;a.txt" gives a.txt; a line without ';' is taken whole as the name.
        const QByteArray nazwa = i < 0 ? linia : linia.mid(i + 1);
        if (!nazwa.isEmpty())
            nazwy.append(nazwa);
    }
    QByteArray paczka;
    if (!nazwy.isEmpty()) {
        // the day's answer joins the others only when it came whole: a failed or damaged
        // download would put bytes into the stream that no reader can tell from a file
        const int wynik = bin.SynchroPobierzPliki(folderDnia, nazwy, paczka);
        QString blad;
        std::vector<TPlikPaczki> pliki;
        if (wynik != WynikBin::OK) {
            TraceBledow(QStringLiteral("Synchronizacja plików %1: pliki dnia nie pobrane (%2)")
                                .arg(velmo::fromCp1250(folderDnia))
                                .arg(wynik));
            return;
        }
        if (!TOXMLDataBin::CzytajPaczkePlikow(paczka, pliki, &blad)) {
            TraceBledow(QStringLiteral("Synchronizacja plików %1: uszkodzona paczka plików (%2)")
                                .arg(velmo::fromCp1250(folderDnia), blad));
            return;
        }
    }
    m_job.Files->append(lista);
    m_job.Stream->append(paczka);
}

void TNW_SynchroThread::run()
{
    {
        TOXMLDataBin bin;
        bin.PokazPostep = false; // the worker never moves the GUI's bar
        // Times of day are dropped and both ends count: 45292.75 to 45293.25 covers two days. With
        // FromDate a day or more after ToDate no day runs, yet OnFinished still comes.
        const int pierwszy = int(std::trunc(m_job.FromDate));
        const int ostatni = int(std::trunc(m_job.ToDate));
        for (int day = pierwszy; day <= ostatni && !m_stop->load(); ++day) {
            PobierzDzien(bin, day);
            // A failed day counts too, so the count shows days gone through, not days fetched.
            ++m_count;
            const int count = m_count;
            velmo::runOnThreadOf(m_context, [this, count] {
                // Checked again here because the getter may set the flag while this call waits for
                // its turn.
                if (!m_stop->load() && m_job.OnStep)
                    m_job.OnStep(count);
            });
        }
    }
    // the last touch of the job: after it the getter may be gone
    velmo::runOnThreadOf(m_context, [this] {
        if (!m_stop->load() && m_job.OnFinished)
            m_job.OnFinished();
    });
}

TNW_SynchroFileGetter::TNW_SynchroFileGetter(QObject *parent)
    : QObject(parent)
{}

TNW_SynchroFileGetter::~TNW_SynchroFileGetter()
{
    m_stop = true;
    // destroyed from inside OnFinished: the worker touches nothing of ours any more and frees
    // itself once the call returns (waiting for it here would wait for ourselves)
    if (!m_watek || m_wOnFinished)
        return;
    // The worker may itself be waiting for a callback to run on this thread, so a plain wait()
    // could block both for good.
    velmo::joinPumping(*m_watek, this);
    // The QPointer is null if the pending deleteLater has already freed the worker, and deleting
    // null does nothing.
    delete m_watek.data();
}

bool TNW_SynchroFileGetter::Pracuje() const
{
    return m_wToku;
}

bool TNW_SynchroFileGetter::Start(const QByteArray &folder, TDateTime fromDate, TDateTime toDate,
                                  std::function<void(int count)> onStep,
                                  std::function<void()> onFinished)
{
    if (m_wToku)
        return false;
    Stream.clear();
    Files.clear();
    TJobInfo job;
    job.Folder = folder;
    job.FromDate = fromDate;
    job.ToDate = toDate;
    job.OnStep = std::move(onStep);
    job.OnFinished = [this, f = std::move(onFinished)] {
        // Cleared before the owner's function runs, so that it can call Start for the next job
        // without being refused.
        m_wToku = false;
        m_wOnFinished = true;
        if (f)
            f();
        m_wOnFinished = false;
    };
    job.Stream = &Stream;
    job.Files = &Files;
    auto *watek = new TNW_SynchroThread(std::move(job), this, &m_stop);
    connect(watek, &QThread::finished, watek, &QObject::deleteLater);
    m_watek = watek;
    m_wToku = true;
    watek->start();
    return true;
}
